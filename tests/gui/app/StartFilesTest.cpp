// The window finishes its set-up promptly whatever FirmwareInformation.txt and config.ini
// beside it are: a FIFO, an endless device or a folder reads as a missing file (the
// information file's message, the support page's defaults); a huge file is read only up
// to its cap.
#include "gui/app/AppFixture.h"

#include <QPlainTextEdit>

#include "ui/pages/CUserSupport.h"
#include "unit/firmware/OddFiles.h"

namespace {

class StartFilesTest : public AppTest {
protected:
    // A new window over the same program folder, which reads the folder as it is now.
    void ReopenWindow()
    {
        CDravolen_SetupDlg::Environment environment;
        environment.messageBoxes = &boxes_;
        environment.programFolder = folder_->path();
        environment.startTimer = false;
        environment.enumerate = [](SSerInfoList& ports) { ports.clear(); };
        window_.reset();
        window_ = std::make_unique<CDravolen_SetupDlg>(environment);
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    }
};

TEST_F(StartFilesTest, WindowStartsWhateverTheFilesBesideItAre)
{
    struct Case {
        OddFile kind;
        bool reported;  // the information file is reported as unreadable
    };
    for (const Case& c : {Case{OddFile::Fifo, true}, Case{OddFile::DevZero, true}, Case{OddFile::Folder, true},
                          Case{OddFile::Huge, false}, Case{OddFile::LongLine, false}}) {
        SCOPED_TRACE(OddFileName(c.kind));
        Start(SimDevice::Esc, /*withInformation=*/false);
        const std::string information = folder_->path() + "/FirmwareInformation.txt";
        ASSERT_TRUE(MakeOddFile(c.kind, information, "Sample firmware notes\r\n"));
        ASSERT_TRUE(MakeOddFile(c.kind, folder_->path() + "/config.ini", "[PRODUCT LINK]\nMAIN=example.org\n"));
        boxes_.boxes.clear();
        {
            Watchdog watchdog(std::string("setting up the window with a ") + OddFileName(c.kind) +
                              " as FirmwareInformation.txt and config.ini");
            ReopenWindow();
        }
        EXPECT_TRUE(W().isVisible());
        if (c.reported) {
            ASSERT_EQ(boxes_.boxes.size(), 1u);
            EXPECT_TRUE(boxes_.boxes[0].text.contains(QString::fromStdString(information)))
                << boxes_.boxes[0].text.toStdString();
            EXPECT_EQ(W().supportPage()->homeLink, QString::fromStdString(DefaultProductLink("MAIN")));
        } else {
            EXPECT_TRUE(boxes_.boxes.empty());
            EXPECT_TRUE(Page().infoEdit->toPlainText().startsWith("Sample firmware notes\n"));
            EXPECT_EQ(W().supportPage()->homeLink, "example.org");
        }
        TearDown();
    }
}

}  // namespace
