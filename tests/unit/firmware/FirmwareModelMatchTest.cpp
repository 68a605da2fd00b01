// Whether an update file is for another model than the identified device: a table of
// display names and file names (models whose names are prefixes of others, letter case,
// versions and suffixes, folders, bytes that are not UTF-8, the program card), every
// display name the identification gives, and the window's question.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "firmware/DeviceTable.h"
#include "firmware/FirmwareModelMatch.h"
#include "link/DeviceIdentification.h"
#include "platform/TranslatableText.h"

namespace {

using enum UpdateDevice;

struct Case {
    UpdateDevice device;
    const char* displayName;
    std::string fileName;
    const char* fileModel;    // nullptr: the file goes on as any other
    const char* deviceModel;  // when fileModel is set
};

// clang-format off
const Case kCases[] = {
    // The same model, whatever its version, edition or suffix: the file goes on.
    {Esc, "Vextor_V1.4", "Vextor_V1.5.mmc", nullptr, nullptr},
    {Esc, "9KV2_Vextor_V1.4R", "Vextor_V1.6-2.mmc", nullptr, nullptr},
    {Esc, "Vextor_V1.51", "9KV2_Vextor_V1.5R.mmc", nullptr, nullptr},
    {Esc, "Cirrel_V1.0_34T_GV2", "Cirrel_V1.1_31T_GV2.mmc", nullptr, nullptr},
    {Esc, "9KV2_Cirre_V1.4R", "Cirrel_V1.5R.mmc", nullptr, nullptr},
    {Esc, "Cirrel_V1.4-2", "9KV2_Cirre_V1.5R.mmc", nullptr, nullptr},
    {Esc, "Cirrel_V1.4-2", "Cirre.mmc", nullptr, nullptr},
    {Esc, "1-8 ESC T4 V2.3", "1-8 ESC T4 V2.4.mmc", nullptr, nullptr},
    {Esc, "1-8 ESC T4 V2.3", "T4_V2.4.mmc", nullptr, nullptr},
    {Esc, "T4V2_V2.0", "T4V2_V2.1.mmc", nullptr, nullptr},
    {ProgramCard, "VELDO KVR V1.31", "KVR_V1.40.xup", nullptr, nullptr},
    {ProgramCard, "VELDO KVR V1.30", "VELDO-KVR_V1.40.xup", nullptr, nullptr},
    // Letter case plays no part.
    {Esc, "Vextor_V1.4", "VEXTOR_v1.5.MMC", nullptr, nullptr},
    {Esc, "Vextor_V1.4", "plavo_v1.6.mmc", "Plavo", "Vextor"},
    {Esc, "T4V2_V2.0", "t4_v2.4.mmc", "1-8 ESC T4", "T4V2"},
    // Another model of the same device.
    {Esc, "Vextor_V1.4", "Plavo_V1.6.mmc", "Plavo", "Vextor"},
    {Esc, "Plavo_V1.4-2", "Vextor_V1.5.mmc", "Vextor", "Plavo"},
    {Esc, "9KV2_Cirre_V1.4R", "Vextor_V1.5.mmc", "Vextor", "Cirrel"},
    {Esc, "Vextor_V1.4", "9KV2_Cirre_V1.5R.mmc", "Cirrel", "Vextor"},
    {Esc, "Vextor_V1.4", "Cirrel_V1.0_34T_GV2.mmc", "Cirrel", "Vextor"},
    // A model whose name begins another's: "T4" and "T4V2" are different words.
    {Esc, "1-8 ESC T4 V2.3", "T4V2_V2.1.mmc", "T4V2", "1-8 ESC T4"},
    {Esc, "T4V2_V2.0", "T4_V2.4.mmc", "1-8 ESC T4", "T4V2"},
    {Esc, "T4V2_V2.0", "1-8 ESC T4 V2.4.mmc", "1-8 ESC T4", "T4V2"},
    // A model's name inside a longer word names nothing: the file goes on.
    {Esc, "Vextor_V1.4", "Plavo1.6.mmc", nullptr, nullptr},
    {Esc, "Vextor_V1.4", "MyPlavo_V1.6.mmc", nullptr, nullptr},
    {Esc, "Vextor_V1.4", "Cirrell_V1.5.mmc", nullptr, nullptr},
    {Esc, "1-8 ESC T4 V2.3", "T45_V2.4.mmc", nullptr, nullptr},
    {Esc, "T4V2_V2.0", "T4V20.mmc", nullptr, nullptr},
    // No known model in the name: the file goes on.
    {Esc, "Vextor_V1.4", "Rapid_V2.0.mmc", nullptr, nullptr},
    {Esc, "Vextor_V1.4", "Boot_Check_V0.9.mmc", nullptr, nullptr},
    {Esc, "Vextor_V1.4", "ESC_V1.5.mmc", nullptr, nullptr},
    {Esc, "Vextor_V1.4", ".mmc", nullptr, nullptr},
    {ProgramCard, "VELDO KVR V1.31", "Card_V1.40.xup", nullptr, nullptr},
    {ProgramCard, "VELDO KVR V1.31", "VELDO_V1.40.xup", nullptr, nullptr},
    // The device's own model among others: the file goes on; otherwise the first named.
    {Esc, "Vextor_V1.4", "Plavo_Vextor_V1.6.mmc", nullptr, nullptr},
    {Esc, "Cirrel_V1.4-2", "Plavo_Vextor_V1.6.mmc", "Plavo", "Cirrel"},
    // The other device's model.
    {Esc, "Vextor_V1.4", "KVR_V1.40.mmc", "VELDO KVR", "Vextor"},
    {ProgramCard, "VELDO KVR V1.31", "Vextor_V1.5.xup", "Vextor", "VELDO KVR"},
    {ProgramCard, "VELDO KVR V1.31", "T4V2 V2.1.xup", "T4V2", "VELDO KVR"},
    // A device whose name names no model: the rule does not apply.
    {Esc, "", "Plavo_V1.6.mmc", nullptr, nullptr},
    {Esc, "Unknown Model Version", "Plavo_V1.6.mmc", nullptr, nullptr},
    {ProgramCard, "", "Vextor_V1.5.xup", nullptr, nullptr},
    // Only the file's own name counts, not the folders it is in.
    {Esc, "Vextor_V1.4", "/home/user/Plavo/Vextor_V1.5.mmc", nullptr, nullptr},
    {Esc, "Vextor_V1.4", "C:\\Plavo\\Vextor_V1.5.mmc", nullptr, nullptr},
    {Esc, "Vextor_V1.4", "Vextor/Plavo_V1.6.mmc", "Plavo", "Vextor"},
    {Esc, "Vextor_V1.4", "Vextor/", nullptr, nullptr},
    // Bytes that are not ASCII, UTF-8 or not, end a word as any separator does.
    {Esc, "Vextor_V1.4", "Plavo\xe9V1.6.mmc", "Plavo", "Vextor"},
    {Esc, "Vextor_V1.4", "\xff\xfePlavo\xc3.mmc", "Plavo", "Vextor"},
    {Esc, "Vextor_V1.4", "\xe9\xe8\xff.mmc", nullptr, nullptr},
    {Esc, "Vextor_V1.4", "Vextor_\xe9.mmc", nullptr, nullptr},
    {Esc, "Vextor_V1.4", "Plavo\xe5\x9b\xba\xe4\xbb\xb6V1.6.mmc", "Plavo", "Vextor"},  // Plavo固件V1.6
    {Esc, "Vextor_V1.4", std::string("Plavo\0V1.6.mmc", 14), "Plavo", "Vextor"},
};
// clang-format on

TEST(FirmwareModelMatch, TableOfNames)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.device == Esc ? "ESC " : "card ") + c.displayName + " / " + c.fileName);
        const std::optional<ModelMismatch> mismatch = FindModelMismatch(c.device, c.displayName, c.fileName);
        if (c.fileModel == nullptr) {
            EXPECT_FALSE(mismatch) << "names " << mismatch->fileModel->name;
            continue;
        }
        if (!mismatch) {
            ADD_FAILURE() << "goes on; expected a file for " << c.fileModel;
            continue;
        }
        EXPECT_STREQ(mismatch->fileModel->name, c.fileModel);
        EXPECT_STREQ(mismatch->deviceModel->name, c.deviceModel);
        EXPECT_EQ(mismatch->fileModelDevice, std::string(c.fileModel) == "VELDO KVR" ? ProgramCard : Esc);
    }
}

// The model a display name names, read through the rule: a card's file names a model of
// no ESC, so every ESC that has a model differs from it (and the other way round).
std::string DeviceModel(LinkMode mode, const DeviceTable& page)
{
    const bool esc = mode == LinkMode::Esc;
    const std::optional<ModelMismatch> mismatch =
        FindModelMismatch(esc ? Esc : ProgramCard, esc ? page.escFirmwareName() : page.cardFirmwareName(),
                          esc ? "KVR.mmc" : "Vextor.xup");
    return mismatch ? mismatch->deviceModel->name : "";
}

// Every display name the identification can give names the model of its model byte, or
// none for "Unknown Model Version": the device table's words cover the identification's.
TEST(FirmwareModelMatch, EveryDisplayNameNamesItsModel)
{
    int named = 0;
    for (int model = 0; model < 20; ++model) {
        for (const std::uint8_t family : {0x40, 0x04, 0x41}) {
            for (int edition = 0x60; edition <= 0x87; ++edition) {
                for (const std::uint8_t version : {0, 3, 4, 5, 9, 20}) {
                    DeviceTable page;
                    page.deviceInfo().StoreReply({static_cast<std::uint8_t>(model), family,
                                                  static_cast<std::uint8_t>(edition), version, 0, 0, 0});
                    BuildDeviceName(LinkMode::Esc, page.identity);
                    SCOPED_TRACE(page.escFirmwareName());
                    std::string expected;
                    if (page.escFirmwareName() != "Unknown Model Version") {
                        switch (model) {
                        case 10: expected = "1-8 ESC T4"; break;
                        case 11: expected = "Vextor"; break;
                        case 12: expected = "Plavo"; break;
                        case 13:
                        case 14: expected = "Cirrel"; break;
                        case 16: expected = "T4V2"; break;
                        default: ADD_FAILURE() << "a name for model " << model;
                        }
                        ++named;
                    }
                    EXPECT_EQ(DeviceModel(LinkMode::Esc, page), expected);
                }
            }
        }
    }
    EXPECT_EQ(named, 14 * 6) << "each model and edition of the ESC's table, at each version";
    for (const std::uint8_t marker : {0x00, 0x85}) {
        DeviceTable page;
        page.deviceInfo().StoreReply({0, 0, 0, 0, marker, 3, 0});
        BuildDeviceName(LinkMode::ProgramCard, page.identity);
        EXPECT_EQ(DeviceModel(LinkMode::ProgramCard, page), "VELDO KVR") << page.cardFirmwareName();
    }
}

// The question names the file as given and both models, in the sentence for the two devices.
TEST(FirmwareModelMatch, QuestionNamesTheFileAndBothModels)
{
    const struct {
        UpdateDevice device;
        const char* displayName;
        const char* fileName;
        const char* question;
    } cases[] = {
        {Esc, "Vextor_V1.4", "Plavo_V1.6.mmc",
         "Plavo_V1.6.mmc is for Plavo ESCs; the connected ESC is a Vextor. Update anyway?"},
        {Esc, "T4V2_V2.0", "T4_V2.4.mmc",
         "T4_V2.4.mmc is for 1-8 ESC T4 ESCs; the connected ESC is a T4V2. Update anyway?"},
        {Esc, "Vextor_V1.4", "KVR_V1.40.mmc",
         "KVR_V1.40.mmc is for VELDO KVR program cards; the connected ESC is a Vextor. Update anyway?"},
        {ProgramCard, "VELDO KVR V1.31", "Vextor_V1.5.xup",
         "Vextor_V1.5.xup is for Vextor ESCs; the connected program card is a VELDO KVR. Update anyway?"},
    };
    for (const auto& c : cases) {
        const std::optional<ModelMismatch> mismatch = FindModelMismatch(c.device, c.displayName, c.fileName);
        ASSERT_TRUE(mismatch) << c.fileName;
        EXPECT_EQ(ModelMismatchQuestion(c.device, c.fileName, *mismatch), c.question);
    }
    // A card's file named for another card model: the card's own sentence (no such model yet).
    static constexpr const char* kWords[] = {"KVR2"};
    const KnownModel otherCard{"VELDO KVR2", kWords};
    const ModelMismatch cardForCard{&otherCard, ProgramCard, &CardUpdateDevice().models[0]};
    EXPECT_EQ(
        ModelMismatchQuestion(ProgramCard, "KVR2_V1.0.xup", cardForCard),
        "KVR2_V1.0.xup is for VELDO KVR2 program cards; the connected program card is a VELDO KVR. Update anyway?");
}

// The window's question goes through the process's translator under its context.
TEST(FirmwareModelMatch, QuestionIsTranslated)
{
    SetTextTranslator(
        [](const char* context, const char* text) { return "<" + std::string(context) + ":" + text + ">"; });
    const std::optional<ModelMismatch> mismatch = FindModelMismatch(Esc, "Vextor_V1.4", "Plavo_V1.6.mmc");
    ASSERT_TRUE(mismatch);
    const std::string question = ModelMismatchQuestion(Esc, "Plavo_V1.6.mmc", *mismatch);
    SetTextTranslator({});
    EXPECT_EQ(question,
              "<UpdateMessages:Plavo_V1.6.mmc is for Plavo ESCs; the connected ESC is a Vextor. Update anyway?>");
}

}  // namespace
