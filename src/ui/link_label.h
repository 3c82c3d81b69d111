// LinkLabel: a label that runs an action when it is clicked.
#pragma once

#include <QLabel>
#include <functional>

namespace nubiro {

class LinkLabel : public QLabel {
  public:
    LinkLabel(const QString& caption, std::function<void()> onClick, QWidget* parent);

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    std::function<void()> onClick_;
};

}  // namespace nubiro
