// LineShape: a straight line drawn over its container, which it always covers; it takes no
// pointer input, so the container below keeps receiving it.
#pragma once

#include <QPoint>
#include <QWidget>
#include <cstdint>

namespace nubiro {

class LineShape : public QWidget {
  public:
    explicit LineShape(QWidget* container);

    QPoint End1() const { return end1_; }
    QPoint End2() const { return end2_; }
    void SetEnd1(QPoint at);
    void SetEnd2(QPoint at);
    void SetBorderWidth(double width);
    void SetBorderColor(std::int32_t rgb);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QPoint end1_;
    QPoint end2_;
    double borderWidth_ = 1;
    std::int32_t borderColor_ = 0;
};

}  // namespace nubiro
