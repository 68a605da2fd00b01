#pragma once
// Reads a serial-line trace (link/LinkTrace.h) back: its header, its events and the bytes
// it says were written and read, so a test can compare them with what the simulated
// device saw. Only the standard library.
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct TraceEvent {
    std::string line;                   // the whole line
    double ms = -1;                     // the time column
    std::string event;                  // "open", "purge", "write", "read", "drain", "close"
    std::string details;                // the rest of the line
    std::vector<std::uint8_t> written;  // a write line's bytes after ">"
    std::vector<std::uint8_t> read;     // the bytes of its Reads after "<", laid end to end
    std::vector<std::string> notes;     // the parenthesized notes, in order (one per Read)
};

struct Trace {
    std::vector<std::string> header;  // the lines that begin with "#"
    std::vector<TraceEvent> events;
    std::vector<std::string> malformed;  // lines that are neither

    std::vector<std::uint8_t> Written() const
    {
        std::vector<std::uint8_t> all;
        for (const TraceEvent& e : events) all.insert(all.end(), e.written.begin(), e.written.end());
        return all;
    }
    std::vector<std::uint8_t> Read() const
    {
        std::vector<std::uint8_t> all;
        for (const TraceEvent& e : events) all.insert(all.end(), e.read.begin(), e.read.end());
        return all;
    }
    std::vector<std::string> EventNames() const
    {
        std::vector<std::string> names;
        for (const TraceEvent& e : events) names.push_back(e.event);
        return names;
    }
    std::size_t Count(const std::string& event) const
    {
        std::size_t n = 0;
        for (const TraceEvent& e : events) n += e.event == event ? 1 : 0;
        return n;
    }
};

inline bool IsHexByte(const std::string& token)
{
    auto hex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); };
    return token.size() == 2 && hex(token[0]) && hex(token[1]);
}

// One event line: "   12.345  write  > A5 < A5 (+0.4) | 3C 01 (+2.1)".
inline bool ParseTraceEvent(const std::string& line, TraceEvent& out)
{
    std::istringstream in(line);
    std::string time;
    if (!(in >> time >> out.event)) return false;
    if (time.size() < 5 || time[time.size() - 4] != '.') return false;
    for (char c : time)
        if ((c < '0' || c > '9') && c != '.') return false;
    out.line = line;
    // By hand, not strtod: the locale's decimal point plays no part.
    out.ms = static_cast<double>(std::stoull(time.substr(0, time.size() - 4))) +
             static_cast<double>(std::stoul(time.substr(time.size() - 3))) / 1000.0;
    std::getline(in, out.details);
    if (!out.details.empty() && out.details[0] == ' ') out.details.erase(0, out.details.find_first_not_of(' '));
    // Notes in parentheses come out first; what is left are markers and bytes.
    std::string rest;
    for (std::size_t i = 0; i < out.details.size(); ++i) {
        if (out.details[i] == '(') {
            const std::size_t close = out.details.find(')', i);
            if (close == std::string::npos) return false;
            out.notes.push_back(out.details.substr(i + 1, close - i - 1));
            i = close;
            continue;
        }
        rest += out.details[i];
    }
    if (out.event != "write" && out.event != "read") return true;
    std::istringstream tokens(rest);
    std::vector<std::uint8_t>* into = nullptr;
    for (std::string token; tokens >> token;) {
        if (token == ">")
            into = &out.written;
        else if (token == "<")
            into = &out.read;
        else if (token == "|")
            continue;
        else if (IsHexByte(token) && into != nullptr)
            into->push_back(static_cast<std::uint8_t>(std::stoi(token, nullptr, 16)));
        else
            return false;
    }
    return true;
}

inline Trace ParseTrace(const std::string& text)
{
    Trace trace;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind('#', 0) == 0) {
            trace.header.push_back(line);
            continue;
        }
        TraceEvent event;
        if (ParseTraceEvent(line, event))
            trace.events.push_back(event);
        else
            trace.malformed.push_back(line);
    }
    return trace;
}

inline std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
