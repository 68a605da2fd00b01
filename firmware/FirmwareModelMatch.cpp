#include "firmware/FirmwareModelMatch.h"

#include <span>

#include "platform/TranslatableText.h"

namespace {

constexpr UpdateDevice kDevices[] = {UpdateDevice::Esc, UpdateDevice::ProgramCard};

// ASCII only, whatever the process locale: the models' words are ASCII, and any other
// byte, UTF-8 or not, ends a word.
bool IsWordByte(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameWord(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// Calls `found(word)` for each word of `text` in order until it returns true; true then.
template <typename Found> bool AnyWord(std::string_view text, Found found)
{
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && !IsWordByte(text[i])) ++i;
        const std::size_t start = i;
        while (i < text.size() && IsWordByte(text[i])) ++i;
        if (i > start && found(text.substr(start, i - start))) return true;
    }
    return false;
}

const KnownModel* ModelNamedBy(std::string_view word, std::span<const KnownModel> models)
{
    for (const KnownModel& model : models)
        for (const char* spelling : model.words)
            if (SameWord(word, spelling)) return &model;
    return nullptr;
}

// The first model of `models` that a word of `text` names.
const KnownModel* FirstModelNamed(std::string_view text, std::span<const KnownModel> models)
{
    const KnownModel* named = nullptr;
    AnyWord(text, [&](std::string_view word) { return (named = ModelNamedBy(word, models)) != nullptr; });
    return named;
}

bool Names(std::string_view text, const KnownModel& model)
{
    return AnyWord(text, [&](std::string_view word) { return ModelNamedBy(word, {&model, 1}) != nullptr; });
}

struct QuestionRow {
    UpdateDevice fileModelDevice;
    UpdateDevice device;
    const char* pattern;  // %1 the file's name, %2 its model, %3 the device's model
};

// Whole sentences for each pair, so that a translation can inflect them as its language needs.
// clang-format off
constexpr QuestionRow kQuestions[] = {
    {UpdateDevice::Esc, UpdateDevice::Esc,
     VELDO_TEXT("UpdateMessages", "%1 is for %2 ESCs; the connected ESC is a %3. Update anyway?")},
    {UpdateDevice::ProgramCard, UpdateDevice::Esc,
     VELDO_TEXT("UpdateMessages", "%1 is for %2 program cards; the connected ESC is a %3. Update anyway?")},
    {UpdateDevice::Esc, UpdateDevice::ProgramCard,
     VELDO_TEXT("UpdateMessages", "%1 is for %2 ESCs; the connected program card is a %3. Update anyway?")},
    {UpdateDevice::ProgramCard, UpdateDevice::ProgramCard,
     VELDO_TEXT("UpdateMessages", "%1 is for %2 program cards; the connected program card is a %3. Update anyway?")},
};
// clang-format on

}  // namespace

std::optional<ModelMismatch> FindModelMismatch(UpdateDevice device, std::string_view displayName,
                                               std::string_view fileName)
{
    const KnownModel* deviceModel = FirstModelNamed(displayName, DescriptionOf(device).models);
    if (deviceModel == nullptr) return std::nullopt;
    const std::string_view name = FileNameOf(fileName);
    if (Names(name, *deviceModel)) return std::nullopt;
    // The first model named, whichever device it belongs to; the file's words are read in order.
    std::optional<ModelMismatch> mismatch;
    AnyWord(name, [&](std::string_view word) {
        for (const UpdateDevice owner : kDevices) {
            if (const KnownModel* model = ModelNamedBy(word, DescriptionOf(owner).models)) {
                mismatch = ModelMismatch{model, owner, deviceModel};
                return true;
            }
        }
        return false;
    });
    return mismatch;
}

std::string ModelMismatchQuestion(UpdateDevice device, const std::string& fileName, const ModelMismatch& mismatch)
{
    const char* pattern = kQuestions[0].pattern;
    for (const QuestionRow& row : kQuestions)
        if (row.fileModelDevice == mismatch.fileModelDevice && row.device == device) pattern = row.pattern;
    return FillText(TranslatedText("UpdateMessages", pattern),
                    {fileName, mismatch.fileModel->name, mismatch.deviceModel->name});
}

std::string_view FileNameOf(std::string_view path)
{
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}
