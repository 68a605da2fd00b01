// VELDO_TRACE=FILE: the window's polling and an update on its worker thread, read back
// from the trace, are exactly what the simulated device received and sent.
#include "gui/app/AppFixture.h"

#include "app/TraceFromEnvironment.h"
#include "link/LinkTrace.h"
#include "support/TraceReading.h"

using namespace FirmwarePageIds;
using namespace MainWindowIds;

namespace {

class TraceTest : public AppTest {
protected:
    void TearDown() override
    {
        AppTest::TearDown();
        FinishTrace();
        qunsetenv("VELDO_TRACE");
    }
    ScratchFolder scratch_;
};

}  // namespace

TEST_F(TraceTest, RecordsThePollingAndTheUpdate)
{
    const std::string path = scratch_.path() + "/trace.txt";
    qputenv("VELDO_TRACE", QByteArray::fromStdString(path));
    ASSERT_TRUE(StartTraceFromEnvironment("Dravolen_Setup test"));
    Start(SimDevice::Esc);
    int ended = 0;
    QObject::connect(&W(), &CDravolen_SetupDlg::updateEnded, &W(), [&ended] { ++ended; });
    ConnectAndOpenFirmwarePage(kCmdEsc);
    ChooseFirst(Page().escFirmwareList);
    ClickPage(kEscStart);
    Tick();  // starts the worker
    ASSERT_TRUE(WaitFor([&] { return ended > 0; }));
    EXPECT_EQ(Page().ResultBitmap(kEscResult), kBmpFinished);
    window_.reset();  // closes the port
    FinishTrace();

    const std::string text = ReadWholeFile(path);
    const Trace trace = ParseTrace(text);
    const SimRecord record = sim_->Record();
    ASSERT_FALSE(trace.header.empty()) << text;
    EXPECT_NE(trace.header[0].find(" by Dravolen_Setup test, started "), std::string::npos) << trace.header[0];
    EXPECT_TRUE(trace.malformed.empty()) << trace.malformed.front();
    EXPECT_EQ(trace.Written(), record.received);
    EXPECT_EQ(trace.Read(), record.sent);
    EXPECT_EQ(record.AcceptedPackets().size(), kEscSampleLines.size());
    ASSERT_FALSE(trace.events.empty()) << text;
    EXPECT_EQ(trace.events.front().event, "open") << text;
    EXPECT_EQ(trace.events.back().event, "close") << text;
}

// A trace file that cannot be created leaves the window untraced; no variable, no trace.
TEST_F(TraceTest, WithoutAFileThereIsNoTrace)
{
    qputenv("VELDO_TRACE", QByteArray::fromStdString(scratch_.path() + "/missing/trace.txt"));
    EXPECT_FALSE(StartTraceFromEnvironment("test"));
    EXPECT_FALSE(LinkTrace::OfProcess().IsOn());
    qunsetenv("VELDO_TRACE");
    EXPECT_TRUE(StartTraceFromEnvironment("test"));
    EXPECT_FALSE(LinkTrace::OfProcess().IsOn());
}
