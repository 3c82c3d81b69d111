// Messages about an edit file that cannot be opened are Japanese throughout, worded from what the
// file layer found; the English reasons stay the command-line tool's.
#include <fstream>

#include "files/compression.h"
#include "files/work_text.h"
#include "window_fixture.h"

namespace nubiro::testing {
namespace {

class OpenFailureMessage : public WindowTest {
  protected:
    // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
    // before the file is opened. Binary mode keeps them exactly as given.
    void Write(const QString& path, const std::string& bytes) {
        std::ofstream(path.toStdString(), std::ios::binary) << bytes;
    }

    static std::string Gzip(const std::string& text) { return testing::Gzip(text); }

    // The one message opening the file shows, as the command line names it.
    QString MessageFor(const QString& path) {
        dialogs.messages.clear();
        form->StartUp(path);
        EXPECT_EQ(dialogs.messages.size(), 1u);
        return dialogs.messages.empty() ? QString() : dialogs.messages[0];
    }
};

// A work text that is good up to its swatches, for damage further in.
std::string GoodHead() { return "400\n300\n1\n-1\n"; }

TEST_F(OpenFailureMessage, NamesTheLineAndTheValueInJapanese) {
    struct Case {
        std::string text;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"abc\n300\n1\n", "1 行目: キャンバスの幅 \"abc\" が整数ではありません"},
        {"400\n\n", "2 行目: キャンバスの高さ の行に数値がありません"},
        {"400\n", "2 行目: キャンバスの高さ の前で内容が終わっています"},
        {"400\n2000\n1\n", "2 行目: キャンバスの高さ 2000 が範囲 1～1000 の外です"},
        {"400\n300\n1\n5\n6\n1\n",
         "6 行目: ピクセル (5, 6) の線分 が 1 ですが、線分がひとつもありません"},
        {GoodHead() + "0\n0\n256\n", "7 行目: 色見本 0 の青 256 が範囲 0～255 の外です"},
    };
    const QString path = InFolder("damaged.nfla");
    for (const Case& c : cases) {
        Write(path, Gzip(c.text));
        EXPECT_EQ(MessageFor(path), QStringLiteral("ファイル %1 を開けませんでした。\r\n"
                                                   "内容が正しくありません。\r\n%2。")
                                        .arg(path, QString::fromUtf8(c.reason)))
            << c.text;
    }
}

TEST_F(OpenFailureMessage, ASegmentNamingAMissingStyleIsNamed) {
    std::string text = "400\n300\n2\n0\n0\n20\n20\n3\n-1\n";
    // Three lines for each swatch: red, green and blue.
    for (int i = 0; i < 3 * ShownSwatches; ++i) text += "0\n";
    text += "0\n20\n0\n";  // one style
    const QString path = InFolder("style.nfla");
    Write(path, Gzip(text));
    EXPECT_TRUE(MessageFor(path).endsWith(
        QStringLiteral("8 行目: 線分 1 の線の種類 3 が範囲 1～1 の外です。")));
    // The tool keeps the English.
    EXPECT_EQ(DescribeProblem(ReadWorkText(text)),
              "line 8: segment 1 style is 3, outside the styles 1..1");
}

TEST_F(OpenFailureMessage, SaysWhyTheFileDoesNotUnpack) {
    const std::string good = Gzip(GoodHead());
    struct Case {
        const char* name;
        std::string bytes;  // none: the file is not there
        const char* reason;
    };
    std::string corrupt = good;
    // Gzip data ends with a four-byte CRC and a four-byte length, so the fifth byte from the end
    // is the CRC's last. The exclusive or with a nonzero value is sure to change it, while the
    // compressed data stays whole.
    corrupt[corrupt.size() - 5] = static_cast<char>(corrupt[corrupt.size() - 5] ^ 0x55);  // CRC
    const std::vector<Case> cases = {
        {"plain.nfla", "400\n300\n1\n", "編集ファイルの形式（gzip）ではありません"},
        {"cut.nfla", good.substr(0, good.size() / 2), "圧縮データが途中で切れています"},
        {"crc.nfla", corrupt, "圧縮データが壊れています"},
        {"missing.nfla", {}, "ファイルを読み込めません（ファイルがありません）"},
    };
    for (const Case& c : cases) {
        const QString path = InFolder(c.name);
        if (!c.bytes.empty()) Write(path, c.bytes);
        EXPECT_EQ(MessageFor(path), QStringLiteral("ファイル %1 を開けませんでした。\r\n%2。")
                                        .arg(path, QString::fromUtf8(c.reason)))
            << c.name;
    }
    // The folder exists but is not a regular file, so it gets a reason different from that of a
    // missing file.
    const QString folderPath = QString::fromStdString(folder.path().string());
    EXPECT_TRUE(MessageFor(folderPath).endsWith(QStringLiteral("通常のファイルではありません。")));
}

}  // namespace
}  // namespace nubiro::testing
