/*
 * Builds a shown page for a test and drives it with real mouse and key events, while the messages
 * it raises land in a recorder the test can read.
 */
#pragma once
// The firmware update page alone in a program folder of its own, its boxes recorded.
#include <gtest/gtest.h>

#include <QPoint>
#include <QTest>
#include <memory>
#include <string>

#include "gui/app/AppFixture.h"
#include "ui/controls/CBitComboBox.h"
#include "ui/pages/CFirmwareUpdate.h"

class FirmwarePageTest : public ::testing::Test {
protected:
    CFirmwareUpdate& Make(bool withInformation = true)
    {
        folder_ = std::make_unique<ProgramFolder>(withInformation);
        return MakeIn(folder_->path());
    }
    CFirmwareUpdate& MakeIn(const std::string& folder)
    {
        CFirmwareUpdate::Options options;
        options.programFolder = folder;
        options.messageBoxes = &boxes_;
        page_ = std::make_unique<CFirmwareUpdate>(nullptr, options);
        page_->resize(985, 630);
        page_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(page_.get()));
        return *page_;
    }
    void Click(const QPoint& p) { QTest::mouseClick(page_.get(), Qt::LeftButton, {}, p); }
    void Choose(CBitComboBox* chooser, int index)
    {
        chooser->setFocus();
        // From no selection (-1) it takes index + 1 presses to reach the entry, so index 0 needs
        // one; call it only on a chooser with nothing chosen yet.
        for (int i = 0; i <= index; ++i) QTest::keyClick(chooser, Qt::Key_Down);
    }

    RecordingBoxes boxes_;
    std::unique_ptr<ProgramFolder> folder_;
    // Declared last so that it is destroyed first: the page holds a pointer to boxes_.
    std::unique_ptr<CFirmwareUpdate> page_;
};
