// A console is given characters: the UTF-8 text is turned into UTF-16 and written with
// WriteConsoleW. Bytes written to a console (WriteFile, the C runtime) are read in the
// console's code page, which shows "Zündung" as "ZÃ¼ndung" and cannot show "固件" at all.
#include "platform/ConsoleText.h"

#include <iostream>
#include <streambuf>
#include <string>

#include <windows.h>

#include "platform/WideText.h"

namespace {

class ConsoleBuffer : public std::streambuf {
public:
    explicit ConsoleBuffer(HANDLE console) : console_(console) { setp(buffer_, buffer_ + sizeof buffer_); }

protected:
    int_type overflow(int_type c) override
    {
        if (sync() != 0) return traits_type::eof();
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
        return c;
    }

    // Writes the whole characters; the first bytes of a character cut at the buffer's end
    // stay for the next write.
    int sync() override
    {
        const std::size_t count = static_cast<std::size_t>(pptr() - pbase());
        const std::size_t whole = WholeUtf8Length(pbase(), count);
        const bool written = Write(std::string(pbase(), whole));
        std::string rest(pbase() + whole, count - whole);
        setp(buffer_, buffer_ + sizeof buffer_);
        for (char c : rest) sputc(c);
        return written ? 0 : -1;
    }

private:
    bool Write(const std::string& text)
    {
        std::wstring wide = WideFromUtf8(text);
        const wchar_t* next = wide.data();
        std::size_t left = wide.size();
        while (left > 0) {
            DWORD written = 0;
            const DWORD chunk = left > 8192 ? 8192 : static_cast<DWORD>(left);
            if (!WriteConsoleW(console_, next, chunk, &written, nullptr) || written == 0) return false;
            next += written;
            left -= written;
        }
        return true;
    }

    HANDLE console_;
    char buffer_[4096];
};

bool IsConsole(HANDLE handle)
{
    DWORD mode = 0;
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode);
}

}  // namespace

void WriteStandardStreamsAsText()
{
    // The buffers live as long as the streams, which are flushed at exit after every
    // static object of ours is gone: they are never freed.
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    if (IsConsole(output)) {
        std::cout.flush();
        std::cout.rdbuf(new ConsoleBuffer(output));
    }
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    if (IsConsole(error)) {
        std::cerr.flush();
        std::cerr.rdbuf(new ConsoleBuffer(error));
    }
}
