#pragma once
// The words drawn into the pictures, one set per language the window speaks: English (the
// source, whose pictures are res/bitmaps/NNN.png) and every translation, whose pictures are
// res/bitmaps/CODE/NNN.png (PictureWords.cpp holds the table). A translation that would not
// fit its picture's free area at a legible size is written in a short form chosen by its
// translator; test_gui_artwork_words measures every one.
#include <QString>

#include <vector>

namespace art {

struct PictureWords {
    const char* code;  // the window's language code: "en", "de", "zh_CN", ...

    // 137 / 155: the prompt to choose a device, two lines.
    const char* selectDevice;
    const char* escOrCard;
    // 140 and 141: the lamps' heading and their three labels.
    const char* connectionStatus;
    const char* usbConnected;
    const char* escConnected;
    const char* cardConnected;
    // 145-150: the page selectors.
    const char* userSupport;
    const char* firmware;
    // 165 / 172 / 180: the section titles of the firmware page.
    const char* escFirmware;
    const char* cardFirmware;
    const char* firmwareInformation;
    // 169 / 168: the start areas, the device above and what a click does below.
    const char* escStart;
    const char* cardStart;
    const char* firmwareSave;
    // 178 / 183 / 182: the results.
    const char* ready;
    const char* finished;
    const char* failed;

    // 157: the support page (its heading is userSupport).
    const char* keepUpToDate;
    const char* introduction;
    const char* steps[4];
    const char* closing;
    const char* products;
    const char* productSubtitles[4];  // ORVA, PLAVO, TESK, KVR
    const char* productPage;
    const char* homePage;
    const char* visitMaker;
    const char* footer;
};

// English first, then every translation.
const std::vector<PictureWords>& AllPictureWords();

// The words the pictures are drawn with now: English unless a DrawingLanguage lives.
const PictureWords& Words();

// A word of the current language as a QString.
inline QString W(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// While a DrawingLanguage lives, the pictures are drawn with `words`.
class DrawingLanguage {
public:
    explicit DrawingLanguage(const PictureWords& words);
    ~DrawingLanguage();
    DrawingLanguage(const DrawingLanguage&) = delete;
    DrawingLanguage& operator=(const DrawingLanguage&) = delete;

private:
    const PictureWords* previous;
};

}  // namespace art
