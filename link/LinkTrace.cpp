#include "link/LinkTrace.h"

#include <cstdio>

#include "platform/PrintableText.h"

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// The header: what wrote the trace and when, and what each column holds.
std::string Header(const std::string& program)
{
    // The start time in UTC, ISO 8601, without the locale or the time zone database.
    const auto now = std::chrono::system_clock::now();
    const auto day = std::chrono::floor<std::chrono::days>(now);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss<std::chrono::seconds> time{std::chrono::floor<std::chrono::seconds>(now - day)};
    char started[32];
    std::snprintf(started, sizeof started, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return "# VELDO USB Link serial trace by " + PrintableText(program) + ", started " + started +
           "\n"
           "# Columns: milliseconds since the start | event | details. A write line holds \"> \" and the\n"
           "# bytes written, then \"< \" and the bytes each Read took until the next event, Reads\n"
           "# separated by \" | \", each ending in (+ms after the line's time); bytes in hexadecimal.\n";
}

const char* OpenFailureText(SerialLine::OpenFailure failure)
{
    switch (failure) {
    case SerialLine::OpenFailure::None: return "ok";
    case SerialLine::OpenFailure::Missing: return "no such device";
    case SerialLine::OpenFailure::PermissionDenied: return "permission denied";
    case SerialLine::OpenFailure::Busy: return "busy (another program holds it)";
    case SerialLine::OpenFailure::NotATerminal: return "not a serial port";
    case SerialLine::OpenFailure::Other: return "failed";
    }
    return "failed";
}

const char* ResultText(SerialLine::IoResult result)
{
    switch (result) {
    case SerialLine::IoResult::Ok: return "ok";
    case SerialLine::IoResult::Timeout: return "timeout";
    case SerialLine::IoResult::HangUp: return "hang-up";
    case SerialLine::IoResult::Error: return "error";
    }
    return "error";
}

}  // namespace

LinkTrace::~LinkTrace()
{
    Stop();
}

LinkTrace& LinkTrace::OfProcess()
{
    // Never destroyed: a port closed while the process ends may still report to it.
    static LinkTrace* const trace = new LinkTrace;
    return *trace;
}

LinkTrace& LinkTrace::OfLastUpdate()
{
    static LinkTrace* const trace = new LinkTrace;
    return *trace;
}

void LinkTrace::StartInMemory(std::size_t limitBytes)
{
    const std::lock_guard<std::mutex> life(lifeMu_);
    StopHeld();
    const std::lock_guard<std::mutex> lock(mu_);
    inMemory_ = true;
    memoryLimit_ = limitBytes;
    droppedBytes_ = 0;
    start_ = Clock::now();
    lineOpen_ = false;
    lineHasRead_ = false;
    text_.clear();
    on_.store(true, std::memory_order_release);
}

std::string LinkTrace::MemoryText() const
{
    const std::lock_guard<std::mutex> lock(mu_);
    if (!inMemory_) return {};
    std::string text;
    if (droppedBytes_ > 0) text = "(" + std::to_string(droppedBytes_) + " bytes of earlier lines left out)\n";
    text += text_;
    if (lineOpen_) text += '\n';
    return text;
}

bool LinkTrace::Start(const std::string& path, const std::string& program, std::string& reason)
{
    const std::lock_guard<std::mutex> life(lifeMu_);
    StopHeld();
    // No writing thread runs: the file is this thread's until it starts one.
    if (!file_.Create(path, reason)) {
        return false;
    }
    // The file holds its header at once: a trace that ends before its first event still
    // says what made it.
    std::string header = Header(program);
    std::string error;
    const bool written = file_.Write(header.data(), header.size(), error);
    {
        const std::lock_guard<std::mutex> lock(mu_);
        start_ = Clock::now();
        lineOpen_ = false;
        lineHasRead_ = false;
        writeNow_ = false;
        stopping_ = false;
        writeError_ = written ? std::string() : error.empty() ? std::string("write failed") : error;
        inMemory_ = false;
        droppedBytes_ = 0;
        text_.clear();
        text_.reserve(kWriteOutBytes + 1024);
        on_.store(true, std::memory_order_release);
    }
    writer_ = std::thread([this] { WriteLoop(); });
    return true;
}

void LinkTrace::Stop()
{
    const std::lock_guard<std::mutex> life(lifeMu_);
    StopHeld();
}

void LinkTrace::StopHeld()
{
    {
        const std::lock_guard<std::mutex> lock(mu_);
        if (!on_.load(std::memory_order_relaxed)) {
            return;
        }
        on_.store(false, std::memory_order_release);
        EndLine();
        // In memory the text stays, to be read; there is no writing thread.
        if (inMemory_) return;
        stopping_ = true;
    }
    wake_.notify_one();
    // The writing thread takes what is left, writes it and ends.
    writer_.join();
    file_.Close();
    const std::lock_guard<std::mutex> lock(mu_);
    stopping_ = false;
    text_.clear();
    text_.shrink_to_fit();
}

void LinkTrace::WriteLoop()
{
    // Swapped with `text_`: the recording side gets this buffer's room back, emptied.
    std::string taken;
    taken.reserve(kWriteOutBytes + 1024);
    std::unique_lock<std::mutex> lock(mu_);
    for (;;) {
        wake_.wait_for(lock, kWriteOutInterval,
                       [this] { return stopping_ || writeNow_ || text_.size() >= kWriteOutBytes; });
        const bool last = stopping_;
        writeNow_ = false;
        taken.swap(text_);
        const bool write = !taken.empty() && writeError_.empty();
        lock.unlock();
        // The file, without the lock: the events go on meanwhile.
        std::string error;
        const bool failed = write && !file_.Write(taken.data(), taken.size(), error);
        taken.clear();
        lock.lock();
        if (failed && writeError_.empty()) writeError_ = error.empty() ? "write failed" : error;
        if (last) return;
    }
}

void LinkTrace::HandOver(bool now)
{
    if (inMemory_) {
        // Dropped a line at a time, only once the text is well past its limit, so that each
        // event costs little.
        if (text_.size() <= memoryLimit_ + memoryLimit_ / 4) return;
        std::size_t cut = text_.find('\n', text_.size() - memoryLimit_);
        cut = cut == std::string::npos ? text_.size() - memoryLimit_ : cut + 1;
        text_.erase(0, cut);
        droppedBytes_ += cut;
        return;
    }
    if (!now && text_.size() < kWriteOutBytes) return;
    writeNow_ = writeNow_ || now;
    wake_.notify_one();
}

bool LinkTrace::WriteFailed() const
{
    const std::lock_guard<std::mutex> lock(mu_);
    return !writeError_.empty();
}

std::string LinkTrace::WriteError() const
{
    const std::lock_guard<std::mutex> lock(mu_);
    return writeError_;
}

void LinkTrace::Opened(Clock::time_point at, const std::string& path, const SerialLine::OpenError& error)
{
    const std::lock_guard<std::mutex> lock(mu_);
    if (!on_.load(std::memory_order_relaxed)) return;
    BeginLine(at, "open   ");
    // A port's name may hold any byte: a newline in it must not start a line of its own.
    text_ += path.empty() ? "(no name)" : PrintableText(path);
    text_ += ' ';
    text_ += OpenFailureText(error.failure);
    if (error.failure != SerialLine::OpenFailure::None && error.systemError != 0) {
        text_ += " (system error ";
        text_ += std::to_string(error.systemError);
        text_ += ')';
    }
    text_ += '\n';
    HandOver(false);
}

void LinkTrace::Closed(Clock::time_point at)
{
    const std::lock_guard<std::mutex> lock(mu_);
    if (!on_.load(std::memory_order_relaxed)) return;
    BeginLine(at, "close\n");
    // A closed port ends a piece of work: the file is to have all of it soon.
    HandOver(true);
}

void LinkTrace::Purged(Clock::time_point at, bool ok)
{
    const std::lock_guard<std::mutex> lock(mu_);
    if (!on_.load(std::memory_order_relaxed)) return;
    BeginLine(at, ok ? "purge\n" : "purge  failed\n");
    HandOver(false);
}

void LinkTrace::Wrote(Clock::time_point at, const std::uint8_t* bytes, std::size_t count, bool ok)
{
    const std::lock_guard<std::mutex> lock(mu_);
    if (!on_.load(std::memory_order_relaxed)) return;
    BeginLine(at, "write  > ");
    AppendHex(bytes, count);
    if (!ok) {
        text_ += " (write failed)";
    }
    lineOpen_ = true;
    lineHasRead_ = false;
    lineAt_ = at;
    HandOver(false);
}

void LinkTrace::Read(Clock::time_point at, const std::uint8_t* bytes, std::size_t arrived, std::size_t wanted,
                     std::uint32_t timeoutMs, SerialLine::IoResult result)
{
    const Clock::time_point end = Clock::now();
    const std::lock_guard<std::mutex> lock(mu_);
    if (!on_.load(std::memory_order_relaxed)) return;
    if (!lineOpen_) {
        // A Read with no write before it (after an open or a purge) has a line of its own.
        BeginLine(at, "read   <");
        lineOpen_ = true;
        lineHasRead_ = false;
        lineAt_ = at;
    } else if (!lineHasRead_) {
        text_ += " <";
    } else {
        text_ += " |";
    }
    lineHasRead_ = true;
    if (arrived > 0) {
        text_ += ' ';
        AppendHex(bytes, arrived);
    }
    text_ += " (+";
    AppendMs(end - lineAt_);
    if (result != SerialLine::IoResult::Ok) {
        text_ += ", ";
        text_ += ResultText(result);
        text_ += ": ";
        text_ += std::to_string(arrived);
        text_ += " of ";
        text_ += std::to_string(wanted);
        text_ += " bytes in ";
        text_ += std::to_string(timeoutMs);
        text_ += " ms";
    }
    text_ += ')';
    HandOver(false);
}

void LinkTrace::Drained(Clock::time_point at, const std::vector<std::uint8_t>& discarded, SerialLine::IoResult result)
{
    const Clock::time_point end = Clock::now();
    const std::lock_guard<std::mutex> lock(mu_);
    if (!on_.load(std::memory_order_relaxed)) return;
    BeginLine(at, "drain  discarded ");
    if (discarded.empty()) {
        text_ += "nothing";
    } else {
        AppendHex(discarded.data(), discarded.size());
    }
    text_ += " in ";
    AppendMs(end - at);
    text_ += " ms (";
    text_ += result == SerialLine::IoResult::Ok        ? "quiet"
             : result == SerialLine::IoResult::Timeout ? "never quiet"
                                                       : ResultText(result);
    text_ += ")\n";
    HandOver(false);
}

void LinkTrace::BeginLine(Clock::time_point at, const char* event)
{
    EndLine();
    // The time column is right-aligned in 10 characters: up to 27 hours line up.
    const std::size_t columnStart = text_.size();
    AppendMs(at - start_);
    const std::size_t width = text_.size() - columnStart;
    if (width < 10) text_.insert(columnStart, 10 - width, ' ');
    text_ += "  ";
    text_ += event;
}

void LinkTrace::EndLine()
{
    if (!lineOpen_) return;
    text_ += '\n';
    lineOpen_ = false;
    lineHasRead_ = false;
}

void LinkTrace::AppendHex(const std::uint8_t* bytes, std::size_t count)
{
    const std::size_t at = text_.size();
    text_.resize(at + (count == 0 ? 0 : count * 3 - 1));
    char* out = text_.data() + at;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) *out++ = ' ';
        *out++ = kHexDigits[bytes[i] >> 4];
        *out++ = kHexDigits[bytes[i] & 0x0F];
    }
}

void LinkTrace::AppendMs(Clock::duration d)
{
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(d).count();
    const unsigned long long micros = us < 0 ? 0 : static_cast<unsigned long long>(us);
    char digits[32];
    // Integers only: the text never depends on the process locale's decimal point.
    const int n = std::snprintf(digits, sizeof digits, "%llu.%03llu", micros / 1000, micros % 1000);
    text_.append(digits, n > 0 ? static_cast<std::size_t>(n) : 0);
}
