// The port enumeration's three strategies over fake sources, its choice by version,
// the extra ports of VELDO_EXTRA_PORTS, and this machine's list from the production sources.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <set>

#include "platform/PortListSources.h"
#include "link/LinkPortNames.h"
#include "link/SerialPortEnumeration.h"
#include "platform/ExtraPorts.h"
#include "link/LinkSearch.h"
#include "support/EnvSetting.h"

namespace {

// ---------------------------------------------------------------- strategy A source

struct FakeInterface {
    // Goes out unchanged through GetInterfacePath and is what the tests look for in
    // SSerInfo::devicePath.
    std::string path;
    // An empty optional makes the matching query return false, which is not the same as a text
    // that is present but empty.
    std::optional<std::string> friendlyName;
    std::optional<std::string> description;
    std::uint32_t enumError = 0;    // non-zero: EnumInterface fails with this code
    std::uint32_t detailError = 0;  // non-zero: GetInterfacePath fails with this code
};

// Answers strategy A's questions from a plain vector, where the position in `interfaces` is the
// enumeration index. Failures are set per step: openError for the whole set, enumError and
// detailError for a single entry. The two counters let a test check that the set was released,
// also when the enumeration ended by throwing.
class FakeInterfaceSource : public DeviceInterfaceSource {
public:
    bool OpenInterfaceSet(std::uint32_t& error) override
    {
        // A refused open is not counted, so a caller that closed the set after a failed open would
        // bring openSets to -1 and fail the tests' check for 0.
        if (openError != 0) {
            error = openError;
            return false;
        }
        ++openSets;
        return true;
    }
    bool EnumInterface(std::uint32_t index, std::uint32_t& error) override
    {
        // The end of the list is reported as a failure with its own code. The enumeration has to
        // tell this code from a real error, or even an empty list would end in an exception.
        if (index >= interfaces.size()) {
            error = kErrorNoMoreItems;
            return false;
        }
        // Checked after the range, so the index is known to be valid here. A failing entry has to
        // be placed inside the vector to take effect.
        if (interfaces[index].enumError != 0) {
            error = interfaces[index].enumError;
            return false;
        }
        return true;
    }
    bool GetInterfacePath(std::uint32_t index, std::string& path, std::uint32_t& error) override
    {
        // The index is used without a range check: this and the two name queries rely on being
        // asked only for an index that EnumInterface has accepted.
        if (interfaces[index].detailError != 0) {
            error = interfaces[index].detailError;
            return false;
        }
        path = interfaces[index].path;
        return true;
    }
    bool GetFriendlyName(std::uint32_t index, std::string& name) override
    {
        if (!interfaces[index].friendlyName) return false;
        name = *interfaces[index].friendlyName;
        return true;
    }
    bool GetDescription(std::uint32_t index, std::string& description) override
    {
        if (!interfaces[index].description) return false;
        description = *interfaces[index].description;
        return true;
    }
    void CloseInterfaceSet() override
    {
        // The counter is signed and falls with each close, so a set left open shows as 1 and one
        // closed too often as a negative number.
        --openSets;
        // Tells a set that was opened and released from one that was never opened, since openSets
        // is 0 in both cases.
        ++closedSets;
    }

    std::vector<FakeInterface> interfaces;
    std::uint32_t openError = 0;
    int openSets = 0;
    int closedSets = 0;
};

// An interface for which every query succeeds, so the enumeration should list it as long as the
// texts keep within its length limits.
FakeInterface Usb(const std::string& path, const std::string& name)
{
    return FakeInterface{path, name, "USB serial", 0, 0};
}

// ---------------------------------------------------------------- strategy C source

struct RegNode {
    // One key's own name, a single path step without backslashes, because OpenKey compares it
    // whole.
    std::string name;
    // When false, OpenKey refuses the key although EnumKey still names it under its parent. That
    // is how the tests make a key that can be seen but not read.
    bool openable = true;
    std::map<std::string, std::string> values;
    // The order here is the order EnumKey reports, and so decides the order of the ports in
    // strategy C.
    std::vector<std::shared_ptr<RegNode>> children;
};

std::shared_ptr<RegNode> Node(std::string name, std::vector<std::shared_ptr<RegNode>> children = {})
{
    auto node = std::make_shared<RegNode>();
    node->name = std::move(name);
    node->children = std::move(children);
    return node;
}

// A registry key for one device instance. An empty optional leaves the value out, so that
// QueryValue returns false for it, while an empty string is stored as a value that exists.
std::shared_ptr<RegNode> Instance(std::string name, std::optional<std::string> portName,
                                  std::optional<std::string> friendlyName)
{
    auto node = Node(std::move(name));
    if (portName) node->values["PORTNAME"] = *portName;
    if (friendlyName) node->values["FRIENDLYNAME"] = *friendlyName;
    return node;
}

// Serves strategy C from a tree of RegNodes. OpenKey hands out a number for a node, the other
// calls find the node by that number, and `open` holds the numbers not yet closed. A test can thus
// see a key that was left open on any way out of the walk, exceptions included.
class FakeRegistry : public RegistrySource {
public:
    // The given key is hung below a root node of its own, so that opening "Enum" under
    // kLocalMachine takes the same child search as each deeper level.
    explicit FakeRegistry(std::shared_ptr<RegNode> enumKey) { machine_ = Node("HKLM", {std::move(enumKey)}); }
    bool OpenKey(Key parent, const std::string& name, Key& key) override
    {
        // kLocalMachine is not handed out by OpenKey and so has no entry in nodes_. Any other
        // parent goes through at(), which throws std::out_of_range for a number that was never
        // given out.
        RegNode* from = parent == kLocalMachine ? machine_.get() : nodes_.at(parent);
        for (auto& child : from->children) {
            // The comparison is exact, upper and lower case included, and covers one level only.
            // The first child of that name decides: if it cannot be opened, the search ends there.
            if (child->name != name) continue;
            if (!child->openable) return false;
            // Each successful open gets a new number, even for a node that is open already, so two
            // opens of one key need two closes.
            key = next_++;
            nodes_[key] = child.get();
            open.insert(key);
            return true;
        }
        return false;
    }
    bool EnumKey(Key key, std::uint32_t index, std::string& name) override
    {
        RegNode* node = nodes_.at(key);
        if (index >= node->children.size()) return false;
        name = node->children[index]->name;
        return true;
    }
    bool QueryValue(Key key, const std::string& name, std::string& value) override
    {
        const auto& values = nodes_.at(key)->values;
        const auto it = values.find(name);
        if (it == values.end()) return false;
        value = it->second;
        return true;
    }
    // erase() returns 0 for a number that is not open, so closing a key twice, or one that was
    // never opened, fails the running test at once.
    void CloseKey(Key key) override { EXPECT_EQ(open.erase(key), 1u) << "closed a key that was not open"; }

    std::set<Key> open;

private:
    std::shared_ptr<RegNode> machine_;
    // Plain pointers into the tree that machine_ keeps alive. They stay good as long as nobody
    // removes children while the registry is in use. Entries remain after CloseKey; `open` is the
    // record of what is still open.
    std::map<Key, RegNode*> nodes_;
    Key next_ = 100;
};

// ---------------------------------------------------------------- version source

class FakeVersion : public OsVersionSource {
public:
    bool GetVersion(OsVersion& version, std::uint32_t& error) override
    {
        if (error_ != 0) {
            error = error_;
            return false;
        }
        version = version_;
        return true;
    }
    OsVersion version_{};
    // Non-zero makes GetVersion fail with this code and leave the caller's version untouched.
    std::uint32_t error_ = 0;
};

// Turns the outcome of a run into text, so that one EXPECT_EQ covers both success and failure.
// Only SerialPortEnumerationError is caught; an exception of another type passes through and fails
// the test by itself.
std::string MessageOf(const std::function<void()>& run)
{
    try {
        run();
    } catch (const SerialPortEnumerationError& error) {
        return error.what();
    }
    return "(no error)";
}

// Reduces a list to its device paths so that content and order can be compared in one step.
// Friendly names are not part of that comparison.
std::vector<std::string> Paths(const SSerInfoList& ports)
{
    std::vector<std::string> paths;
    for (const auto& port : ports) paths.push_back(port.devicePath);
    return paths;
}

// ================================================================ strategy A

TEST(StrategyA, ListsInterfacesInOrderAndLeavesOutThoseWithoutNameOrDescription)
{
    FakeInterfaceSource source;
    // Seven entries of which three are to remain. Either text being absent or 256 characters long
    // leaves the entry out without an error, while "usb#limits" with 255 characters in both is
    // still taken.
    source.interfaces = {
        Usb("usb#vid_10c4&pid_ea60#1#/dev/ttyUSB0", "CP2102 (ttyUSB0)"),
        FakeInterface{"usb#no-friendly-name", std::nullopt, "desc", 0, 0},
        FakeInterface{"usb#no-description", "Name (ttyUSB2)", std::nullopt, 0, 0},
        FakeInterface{"usb#long-name", std::string(256, 'n'), "desc", 0, 0},
        FakeInterface{"usb#long-description", "Name (ttyUSB4)", std::string(256, 'd'), 0, 0},
        FakeInterface{"usb#limits", std::string(255, 'n'), std::string(255, 'd'), 0, 0},
        Usb("usb#vid_10c8&pid_ea61#2#/dev/ttyUSB1", "Other (ttyUSB1)"),
    };
    SSerInfoList ports;
    EnumeratePortsByInterfaces(ports, source);
    ASSERT_EQ(ports.size(), 3u);
    EXPECT_EQ(ports[0].devicePath, "usb#vid_10c4&pid_ea60#1#/dev/ttyUSB0");
    EXPECT_EQ(ports[0].friendlyName, "CP2102 (ttyUSB0)");
    EXPECT_EQ(ports[1].devicePath, "usb#limits");
    EXPECT_EQ(ports[2].devicePath, "usb#vid_10c8&pid_ea61#2#/dev/ttyUSB1");
    EXPECT_EQ(ports[2].friendlyName, "Other (ttyUSB1)");
    // Together the two counters say that the set was opened once and closed once.
    EXPECT_EQ(source.openSets, 0);
    EXPECT_EQ(source.closedSets, 1);
}

TEST(StrategyA, NoPortsIsAnEmptyListAndNoError)
{
    FakeInterfaceSource source;
    SSerInfoList ports;
    // With no entries the source answers index 0 with kErrorNoMoreItems, which has to count as the
    // end of the list and not as a failed step.
    EXPECT_EQ(MessageOf([&] { EnumeratePortsByInterfaces(ports, source); }), "(no error)");
    EXPECT_TRUE(ports.empty());
}

TEST(StrategyA, ErrorMessagesKeepEarlierEntriesAndReleaseTheSet)
{
    struct Case {
        const char* what;
        std::uint32_t openError;
        FakeInterface failing;
        const char* message;
        // The entries still in the list after the exception. The failing interface is at index 1,
        // so "usb#first" is kept and "usb#after" is never reached; a failed open keeps none.
        std::size_t kept;
    };
    // 4 + 125 = 129, one character over the limit. The fake hands this path out successfully, so
    // the error 7a in the expected message comes from the enumeration's own length check.
    const std::string longPath = "usb#" + std::string(125, 'p');  // 129 characters
    const Case cases[] = {
        {"class devices", 0x5, {}, "SetupDiGetClassDevs failed. (err=5)", 0},
        {"class devices, wide code", 0xE0000217u, {}, "SetupDiGetClassDevs failed. (err=e0000217)", 0},
        {"interface enumeration", 0, FakeInterface{"x", "n", "d", 0x1F, 0},
         "SetupDiEnumDeviceInterfaces failed. (err=1f)", 1},
        {"interface detail", 0, FakeInterface{"x", "n", "d", 0, 0x57},
         "SetupDiGetDeviceInterfaceDetail failed. (err=57)", 1},
        {"path over 128 characters", 0, FakeInterface{longPath, "n", "d", 0, 0},
         "SetupDiGetDeviceInterfaceDetail failed. (err=7a)", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeInterfaceSource source;
        source.openError = c.openError;
        // The entry after the failing one shows that the run stops at the failure: were it skipped
        // instead, two entries would be kept and not one.
        source.interfaces = {Usb("usb#first", "First (ttyUSB0)"), c.failing, Usb("usb#after", "After (ttyUSB9)")};
        SSerInfoList ports;
        EXPECT_EQ(MessageOf([&] { EnumeratePortsByInterfaces(ports, source); }), c.message);
        EXPECT_EQ(ports.size(), c.kept);
        EXPECT_EQ(source.openSets, 0) << "the interface set was not released";
    }
}

// A source over another system words its failures itself: the enumeration raises the same
// one error carrying that message, for each step, and keeps the entries listed before.
class OwnWordsSource : public FakeInterfaceSource {
public:
    std::string FailureMessage(InterfaceStep step, std::uint32_t index, std::uint32_t error) const override
    {
        // Indexed by the value of the step, so the order has to match InterfaceStep: 0 is the
        // open, 1 the enumeration, 2 the path.
        const char* names[] = {"open", "enumerate", "path"};
        return std::string(names[static_cast<int>(step)]) + " failed at " + std::to_string(index) + " with " +
               std::to_string(error);
    }
};

TEST(StrategyA, ASourceWordsItsOwnFailures)
{
    const struct {
        const char* what;
        std::uint32_t openError;
        FakeInterface failing;
        // The numbers are decimal here, unlike the hexadecimal ones of the default wording: 0x1F
        // appears as 31 and 0x57 as 87. The too long path gives 122, which is 0x7a, although the
        // source itself reported no failure.
        const char* message;
        std::size_t kept;
    } cases[] = {
        {"the listing", 2, {}, "open failed at 0 with 2", 0},
        {"an entry", 0, FakeInterface{"x", "n", "d", 0x1F, 0}, "enumerate failed at 1 with 31", 1},
        {"a path", 0, FakeInterface{"x", "n", "d", 0, 0x57}, "path failed at 1 with 87", 1},
        {"a path too long", 0, FakeInterface{"usb#" + std::string(125, 'p'), "n", "d", 0, 0},
         "path failed at 1 with 122", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OwnWordsSource source;
        source.openError = c.openError;
        source.interfaces = {Usb("usb#first", "First (ttyUSB0)"), c.failing};
        SSerInfoList ports;
        EXPECT_EQ(MessageOf([&] { EnumeratePortsByInterfaces(ports, source); }), c.message);
        EXPECT_EQ(ports.size(), c.kept);
        EXPECT_EQ(source.openSets, 0) << "the interface set was not released";
    }
}

TEST(StrategyA, APathOfExactly128CharactersIsListed)
{
    FakeInterfaceSource source;
    // 4 + 124 = 128, the longest path that is accepted; the error cases above use 129.
    source.interfaces = {Usb("usb#" + std::string(124, 'p'), "Name (ttyUSB0)")};
    SSerInfoList ports;
    EnumeratePortsByInterfaces(ports, source);
    ASSERT_EQ(ports.size(), 1u);
    EXPECT_EQ(ports[0].devicePath.size(), 128u);
}

// ================================================================ strategy B

TEST(StrategyB, AlwaysSixteenComPortsWithEmptyNames)
{
    SSerInfoList ports;
    // No source is passed in, so the result cannot depend on which ports exist.
    EnumeratePortsFixedList(ports);
    ASSERT_EQ(ports.size(), 16u);
    for (int n = 1; n <= 16; ++n) {
        // The index is one less than the port number: ports[0] is COM1 and ports[15] is COM16.
        EXPECT_EQ(ports[n - 1].devicePath, "\\\\.\\COM" + std::to_string(n));
        EXPECT_EQ(ports[n - 1].friendlyName, "");
    }
}

// ================================================================ strategy C

std::shared_ptr<RegNode> SampleEnum()
{
    // Three levels below Enum: enumerator, device id, instance. Outside USBPORTS only the ids
    // *PNP0500 and *PNP0501 count, in exactly this spelling, which drops LPT1 and COM9. Under
    // USBPORTS each id counts, but instance B has no PORTNAME and gives no port. Six ports remain.
    // The tree is built anew on each call, so a test may change its copy.
    return Node("Enum", {
                            Node("ACPI",
                                 {
                                     Node("*PNP0500", {Instance("0", "COM1", "Communications Port (COM1)")}),
                                     Node("*PNP0400", {Instance("0", "LPT1", "Printer Port (LPT1)")}),
                                     Node("*pnp0501", {Instance("0", "COM9", "lower-case id is not taken")}),
                                 }),
                            Node("USBPORTS",
                                 {
                                     Node("VID_10C4", {Instance("A", "COM5", "CP2102 (COM5)"),
                                                       Instance("B", std::nullopt, "no PORTNAME"),
                                                       Instance("C", "COM6", std::nullopt)}),
                                     Node("ANY", {Instance("0", "COM7", "Other (COM7)")}),
                                 }),
                            Node("ISAPNP",
                                 {
                                     Node("*PNP0501", {Instance("1", "COM2", "Modem (COM2)"),
                                                       Instance("2", "COM3", std::string(64, 'f'))}),
                                 }),
                        });
}

TEST(StrategyC, WalksDepthFirstTakingPnp0500And0501AndEveryUsbPortsInstance)
{
    FakeRegistry registry(SampleEnum());
    SSerInfoList ports;
    EnumeratePortsFromRegistry(ports, registry);
    // The order follows the tree and not the port numbers: COM1 from ACPI, then the three from
    // USBPORTS, then COM2 and COM3 from ISAPNP. A FRIENDLYNAME that is absent or too long costs
    // only the name, not the port.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"\\\\.\\COM1", "Communications Port (COM1)"},
        {"\\\\.\\COM5", "CP2102 (COM5)"},
        {"\\\\.\\COM6", ""},  // no FRIENDLYNAME
        {"\\\\.\\COM7", "Other (COM7)"},
        {"\\\\.\\COM2", "Modem (COM2)"},
        {"\\\\.\\COM3", ""},  // FRIENDLYNAME longer than the value buffer
    };
    ASSERT_EQ(ports.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(ports[i].devicePath, expected[i].first) << i;
        EXPECT_EQ(ports[i].friendlyName, expected[i].second) << i;
    }
    EXPECT_TRUE(registry.open.empty()) << "keys left open";
}

TEST(StrategyC, EachUnreadableKeyRaisesItsMessageAndClosesEveryOpenKey)
{
    struct Case {
        const char* what;
        // Changes the tree before the registry is built on it. The child indexes in the cases
        // refer to SampleEnum's order, so a change there moves them: children[1] is USBPORTS, and
        // its children[0]->children[2] is instance C.
        std::function<void(RegNode&)> breakIt;
        const char* message;
        // The ports found before the walk reached the unreadable key. For *PNP0501 under ISAPNP
        // these are COM1, COM5, COM6 and COM7, hence 4; for instance C they are COM1 and COM5,
        // hence 2. The unreadable *PNP0400 loses nothing, as an id that is not taken must not be
        // opened at all.
        std::size_t kept;
    };
    const Case cases[] = {
        {"Enum", [](RegNode& e) { e.openable = false; }, "Could not read from HKLM\\Enum", 0},
        {"enumerator", [](RegNode& e) { e.children[1]->openable = false; }, "Could not read from HKLM\\Enum\\USBPORTS",
         1},
        {"device id", [](RegNode& e) { e.children[2]->children[0]->openable = false; },
         "Could not read from HKLM\\Enum\\ISAPNP\\*PNP0501", 4},
        {"instance", [](RegNode& e) { e.children[1]->children[0]->children[2]->openable = false; },
         "Could not read from HKLM\\Enum\\...\\C", 2},
        {"key that is not taken", [](RegNode& e) { e.children[0]->children[1]->openable = false; }, "(no error)", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto root = SampleEnum();
        c.breakIt(*root);
        FakeRegistry registry(root);
        SSerInfoList ports;
        EXPECT_EQ(MessageOf([&] { EnumeratePortsFromRegistry(ports, registry); }), c.message);
        EXPECT_EQ(ports.size(), c.kept);
        // Every key on the path down to the unreadable one was open when the error arose, so this
        // fails if the exception skips a close at any level.
        EXPECT_TRUE(registry.open.empty()) << "keys left open";
    }
}

// ================================================================ selection by version

TEST(Enumeration, VersionChoosesTheStrategyAndEachRunStartsEmpty)
{
    struct Case {
        std::uint32_t major;
        std::uint32_t platformId;
        std::string first;
        std::size_t count;
    };
    // The major version is looked at first: from 5 on the interfaces are used whatever the
    // platform, as 10 with platform 1 shows. Below 5 the platform decides, kPlatformWin32Nt giving
    // the fixed list and the others the registry.
    const Case cases[] = {
        {5, 2, "usb#vid_10c4&pid_ea60#x", 1},
        {10, 1, "usb#vid_10c4&pid_ea60#x", 1},
        {4, kPlatformWin32Nt, "\\\\.\\COM1", 16},
        {3, kPlatformWin32Nt, "\\\\.\\COM1", 16},
        {4, 1, "\\\\.\\COM4", 1},
        {4, 0, "\\\\.\\COM4", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.major) + "/" + std::to_string(c.platformId));
        FakeVersion version;
        version.version_ = {c.major, c.platformId};
        FakeInterfaceSource interfaces;
        // Each source holds one port that the others lack, so the first path tells which strategy
        // ran.
        interfaces.interfaces = {Usb("usb#vid_10c4&pid_ea60#x", "Link (COM8)")};
        FakeRegistry registry(Node("Enum", {Node("USBPORTS", {Node("X", {Instance("0", "COM4", "")})})}));
        // If the list were not emptied first, the count would be one too high and "stale" would
        // come first.
        SSerInfoList ports = {SSerInfo{"stale", "from an earlier run"}};
        EnumerateSerialPorts(ports, version, interfaces, registry);
        ASSERT_EQ(ports.size(), c.count);
        EXPECT_EQ(ports[0].devicePath, c.first);
    }
}

TEST(Enumeration, UnreadableVersionRaisesItsMessageWithAnEmptyList)
{
    FakeVersion version;
    version.error_ = 0x7E;
    FakeInterfaceSource interfaces;
    FakeRegistry registry(Node("Enum"));
    // The old entry must go even though no strategy gets to run; otherwise a caller would take
    // ports of an earlier run for current ones.
    SSerInfoList ports = {SSerInfo{"stale", ""}};
    EXPECT_EQ(MessageOf([&] { EnumerateSerialPorts(ports, version, interfaces, registry); }),
              "Could not get OS version. (err=7e)");
    EXPECT_TRUE(ports.empty());
}

// ================================================================ VELDO_EXTRA_PORTS

TEST(ExtraPorts, ParsesPathsWithAndWithoutIdsAndLeavesOutMalformedEntries)
{
    // Eleven entries, four of them good. An entry without ids gets 10c4:ea60, and given ids are
    // written in lower case, so 10C8:EA61 becomes vid_10c8&pid_ea61. The good entry at the very
    // end shows that malformed ones do not stop the parsing.
    const SSerInfoList ports = ParseExtraPorts(
        "/dev/pts/5;/dev/pts/6=10C8:EA61;;ttyS3=0403:6001;"
        "=10c4:ea60;/dev/bad=10c4;/dev/bad=10c4:ea6;/dev/bad=10c4:ea600;/dev/bad=10g4:ea60;/dev/bad=:;/dev/pts/7",
        ExtraPortNaming::DevicePaths);
    ASSERT_EQ(ports.size(), 4u);
    EXPECT_EQ(ports[0].devicePath, "extra#vid_10c4&pid_ea60#/dev/pts/5");
    EXPECT_EQ(ports[0].friendlyName, "Extra serial port (/dev/pts/5)");
    EXPECT_EQ(ports[1].devicePath, "extra#vid_10c8&pid_ea61#/dev/pts/6");
    EXPECT_EQ(ports[1].friendlyName, "Extra serial port (/dev/pts/6)");
    EXPECT_EQ(ports[2].devicePath, "extra#vid_0403&pid_6001#ttyS3");
    EXPECT_EQ(ports[2].friendlyName, "Extra serial port (ttyS3)");
    EXPECT_EQ(ports[3].devicePath, "extra#vid_10c4&pid_ea60#/dev/pts/7");
}

// White space around an entry, its path or its ids is not part of them; inside a path it is.
TEST(ExtraPorts, TrimsWhiteSpaceAroundEntriesPathsAndIds)
{
    const struct {
        const char* value;
        std::vector<std::string> devicePaths;
        // The expected notes, one for each entry left out with a reason. They quote the entry
        // after trimming, as in "= 10c4:ea60". Entries that are empty or only white space give
        // neither a port nor a note.
        std::vector<std::string> dropped;
    } cases[] = {
        {" /dev/pts/5", {"extra#vid_10c4&pid_ea60#/dev/pts/5"}, {}},
        {"/dev/pts/5 \t", {"extra#vid_10c4&pid_ea60#/dev/pts/5"}, {}},
        {"/dev/pts/5 ; /dev/pts/6\n", {"extra#vid_10c4&pid_ea60#/dev/pts/5", "extra#vid_10c4&pid_ea60#/dev/pts/6"}, {}},
        {" /dev/pts/5 = 10C8:EA61 ", {"extra#vid_10c8&pid_ea61#/dev/pts/5"}, {}},
        {"\r\n/dev/my port\r\n", {"extra#vid_10c4&pid_ea60#/dev/my port"}, {}},
        {" ; \t ;/dev/pts/7", {"extra#vid_10c4&pid_ea60#/dev/pts/7"}, {}},
        {" = 10c4:ea60 ", {}, {"\"= 10c4:ea60\" left out: no port before \"=\""}},
        {"/dev/pts/5=10c4: ea60",
         {},
         {"\"/dev/pts/5=10c4: ea60\" left out: the ids are not VID:PID, four "
          "hexadecimal digits each"}},
    };
    for (const auto& c : cases) {
        // PrintToString shows tabs and line ends as escapes, so that cases which differ only in
        // white space can be told apart in a failure.
        SCOPED_TRACE(testing::PrintToString(std::string(c.value)));
        std::vector<std::string> dropped;
        const SSerInfoList ports = ParseExtraPorts(c.value, ExtraPortNaming::DevicePaths, &dropped);
        EXPECT_EQ(Paths(ports), c.devicePaths);
        EXPECT_EQ(dropped, c.dropped);
        for (const SSerInfo& port : ports) {
            // Takes the name back out of the parentheses: "Extra serial port (/dev/my port)" gives
            // "/dev/my port", which must equal what follows the last '#' of the device path.
            const std::string name = PortNameFromFriendlyName(port.friendlyName);
            // The port is opened by the trimmed path its friendly name carries.
            EXPECT_EQ(port.devicePath.substr(port.devicePath.rfind('#') + 1), name);
        }
    }
}

// Only the first 16 well-formed entries are ports; each further one is named with why,
// and malformed entries do not count towards the 16.
TEST(ExtraPorts, TakesAtMostSixteenPortsAndNamesTheRest)
{
    // The loop and the expected notes below are written for 16. If the constant changes, the test
    // stops here with a clear cause instead of a long list of differences.
    ASSERT_EQ(kMaxExtraPorts, 16u);
    // A malformed entry in front: if it took one of the 16 places, /dev/pts/115 would be lost.
    std::string value = "=bad;";
    std::vector<std::string> expected;
    // Nineteen good entries, 100 to 118: the first 16, up to 115, are expected as ports, and 116
    // to 118 as notes. The last ";" leaves an empty entry at the end, which must not add a note.
    for (int i = 0; i < 19; ++i) {
        value += "/dev/pts/" + std::to_string(100 + i) + ";";
        if (i < 16) expected.push_back("extra#vid_10c4&pid_ea60#/dev/pts/" + std::to_string(100 + i));
    }
    std::vector<std::string> dropped;
    const SSerInfoList ports = ParseExtraPorts(value, ExtraPortNaming::DevicePaths, &dropped);
    EXPECT_EQ(Paths(ports), expected);
    EXPECT_EQ(dropped, (std::vector<std::string>{
                           "\"=bad\" left out: no port before \"=\"",
                           "\"/dev/pts/116\" left out: only the first 16 ports are searched",
                           "\"/dev/pts/117\" left out: only the first 16 ports are searched",
                           "\"/dev/pts/118\" left out: only the first 16 ports are searched",
                       }));
    SSerInfoList appended;
    // The limit has to hold on this way in too, where no list for the notes is passed.
    AppendExtraPorts(appended, value.c_str(), ExtraPortNaming::DevicePaths);
    EXPECT_EQ(appended.size(), 16u);
}

TEST(ExtraPorts, AppendsAfterTheExistingEntriesAndNothingWithoutTheVariable)
{
    SSerInfoList ports = {SSerInfo{"usb#real", "Real (ttyUSB0)"}};
    // A null pointer stands for a variable that is not set. It must leave the list as it is, just
    // as the empty text does below.
    AppendExtraPorts(ports, nullptr, ExtraPortNaming::DevicePaths);
    ASSERT_EQ(ports.size(), 1u);
    AppendExtraPorts(ports, "", ExtraPortNaming::DevicePaths);
    ASSERT_EQ(ports.size(), 1u);
    AppendExtraPorts(ports, "/dev/pts/1;/dev/pts/2", ExtraPortNaming::DevicePaths);
    EXPECT_EQ(Paths(ports), (std::vector<std::string>{"usb#real", "extra#vid_10c4&pid_ea60#/dev/pts/1",
                                                      "extra#vid_10c4&pid_ea60#/dev/pts/2"}));
}

TEST(ExtraPorts, WindowsTakesComNamesOnlyAndOpensThemByTheirOwnName)
{
    const struct {
        const char* path;
        bool listed;
    } cases[] = {
        {"COM5", true},   {"COM1", true},        {"COM256", true},       {"COM0", false},
        {"COM05", false}, {"com5", false},       {"COM", false},         {"COM1234", false},
        {"COM5x", false}, {"/dev/pts/5", false}, {"\\\\.\\COM5", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // The ids are well formed in each case, so only the name can be the reason for leaving an
        // entry out.
        const SSerInfoList ports = ParseExtraPorts(std::string(c.path) + "=10c4:ea60", ExtraPortNaming::ComNames);
        ASSERT_EQ(ports.size(), c.listed ? 1u : 0u);
        if (!c.listed) continue;
        EXPECT_EQ(ports[0].devicePath, std::string("extra#vid_10c4&pid_ea60#") + c.path);
        EXPECT_EQ(PortNameFromFriendlyName(ports[0].friendlyName), c.path);
    }
}

// ================================================================ this machine's ports

TEST(ProductionSources, ThisMachinesListRunsWithoutError)
{
    // Whatever ports this machine has, the production source lists them without error
    // and the extra ports come after them.
    const std::string extra = kExtraPortNaming == ExtraPortNaming::ComNames ? "COM42" : "/dev/pts/42";
    // Put in beforehand to show that the overload without sources also starts from an empty list.
    SSerInfoList ports = {SSerInfo{"stale", ""}};
    {
        const EnvSetting extraPorts(kExtraPortsVariable, extra);
        EXPECT_EQ(MessageOf([&] { EnumerateSerialPorts(ports); }), "(no error)");
    }
    // Has to stop the test when it fails, because back() on an empty list is undefined.
    ASSERT_FALSE(ports.empty());
    // Only the last entry is known in advance, since the ports before it depend on the machine.
    EXPECT_EQ(ports.back().devicePath, "extra#vid_10c4&pid_ea60#" + extra);
    for (const auto& entry : ports) EXPECT_NE(entry.devicePath, "stale");
}

}  // namespace
