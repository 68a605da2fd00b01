// The serial line on Windows: a COM port opened with share mode 0 (no other program can open
// it while we hold it) and FILE_FLAG_OVERLAPPED, so that every read and write waits on an
// event for no longer than its limit and is cancelled when the limit passes.
#include "platform/SerialLine.h"

#include <atomic>

#include <windows.h>

#include "platform/SerialLineSystem.h"
#include "platform/WideText.h"

namespace SerialLine {
namespace {

// Lines opened by OpenExclusive. A line's number is its slot here; the slot keeps the
// handle, an event for each direction and the settings the port had before we set ours, so
// that closing it, and a program being ended, can put those back. A slot is claimed,
// filled, and then published by storing its handle.
struct OpenLine {
    std::atomic<bool> claimed{false};
    std::atomic<HANDLE> handle{INVALID_HANDLE_VALUE};
    HANDLE readDone = nullptr;
    HANDLE writeDone = nullptr;
    DCB savedState{};
    COMMTIMEOUTS savedTimeouts{};
};
constexpr int kMaxOpenLines = 16;
OpenLine g_openLines[kMaxOpenLines];

OpenLine* LineOf(int line)
{
    if (line < 0 || line >= kMaxOpenLines) return nullptr;
    OpenLine& slot = g_openLines[line];
    return slot.handle.load(std::memory_order_acquire) == INVALID_HANDLE_VALUE ? nullptr : &slot;
}

// The errors a transfer meets when the adapter was pulled out (or its driver stopped it).
bool MeansDeviceGone(DWORD error)
{
    switch (error) {
    case ERROR_ACCESS_DENIED:
    case ERROR_BAD_COMMAND:
    case ERROR_DEVICE_REMOVED:
    case ERROR_OPERATION_ABORTED:
    case ERROR_GEN_FAILURE: return true;
    default: return false;
    }
}

IoResult FailedTransfer(DWORD error)
{
    return MeansDeviceGone(error) ? IoResult::HangUp : IoResult::Error;
}

// The driver's own time-outs. A read returns as soon as at least one byte is there, else
// when ReadTotalTimeoutConstant passes (the documented MAXDWORD/MAXDWORD pair); our waits
// are shorter and cancel the read first. A write may take 2 s plus 2 ms a byte (a byte
// needs 0.52 ms at 19200 baud), as WriteTimeoutMs allows. No time-out is 0, which here
// would mean "forever".
constexpr COMMTIMEOUTS kLineTimeouts{MAXDWORD, MAXDWORD, 60000, 2, 2000};

// Runs one overlapped transfer that ReadFile or WriteFile has started (`started` is what it
// returned) and waits for it until `deadline`. When the deadline passes first the transfer
// is cancelled; what it moved until then is still counted in `moved`.
IoResult FinishTransfer(HANDLE handle, OVERLAPPED& overlapped, BOOL started, Clock::time_point deadline, DWORD& moved)
{
    moved = 0;
    if (!started) {
        const DWORD error = GetLastError();
        if (error != ERROR_IO_PENDING) return FailedTransfer(error);
        const DWORD waited = WaitForSingleObject(overlapped.hEvent, static_cast<DWORD>(RemainingMs(deadline)));
        if (waited == WAIT_TIMEOUT) {
            CancelIo(handle);
            // The cancelled transfer may still have moved bytes; they count, the cancel does not.
            if (GetOverlappedResult(handle, &overlapped, &moved, TRUE)) return IoResult::Ok;
            const DWORD error2 = GetLastError();
            return error2 == ERROR_OPERATION_ABORTED ? IoResult::Timeout : FailedTransfer(error2);
        }
        if (waited != WAIT_OBJECT_0) {
            CancelIo(handle);
            GetOverlappedResult(handle, &overlapped, &moved, TRUE);
            return IoResult::Error;
        }
    }
    if (!GetOverlappedResult(handle, &overlapped, &moved, TRUE)) return FailedTransfer(GetLastError());
    return IoResult::Ok;
}

void RestoreSettings(const OpenLine& line, HANDLE handle)
{
    DCB state = line.savedState;
    SetCommState(handle, &state);
    COMMTIMEOUTS timeouts = line.savedTimeouts;
    SetCommTimeouts(handle, &timeouts);
}

void ReleaseSlot(OpenLine& line)
{
    if (line.readDone != nullptr) CloseHandle(line.readDone);
    if (line.writeDone != nullptr) CloseHandle(line.writeDone);
    line.readDone = nullptr;
    line.writeDone = nullptr;
    line.claimed.store(false, std::memory_order_release);
}

}  // namespace

IoResult ReadAvailable(int lineNumber, Clock::time_point deadline, std::uint8_t* buffer, std::size_t max,
                       std::size_t& got)
{
    got = 0;
    OpenLine* line = LineOf(lineNumber);
    if (line == nullptr) return IoResult::Error;
    const HANDLE handle = line->handle.load(std::memory_order_acquire);
    const DWORD want = max > 0xFFFF ? 0xFFFF : static_cast<DWORD>(max);
    OVERLAPPED overlapped{};
    overlapped.hEvent = line->readDone;
    ResetEvent(line->readDone);
    DWORD moved = 0;
    const BOOL started = ReadFile(handle, buffer, want, nullptr, &overlapped);
    const IoResult result = FinishTransfer(handle, overlapped, started, deadline, moved);
    if (moved > 0) {
        got = moved;
        return IoResult::Ok;
    }
    if (result != IoResult::Ok) return result;
    // Nothing read and no error: a cancel at the deadline that raced with completion, or,
    // before the deadline, the driver's own time-out (far beyond our limits) or the other
    // end of the line at its end. Never read again at once: that could spin.
    return RemainingMs(deadline) == 0 ? IoResult::Timeout : IoResult::HangUp;
}

std::string PathOfPortName(const std::string& name)
{
    return name.rfind("\\\\", 0) == 0 ? name : "\\\\.\\" + name;
}

bool ConfigureRaw19200(int lineNumber)
{
    OpenLine* line = LineOf(lineNumber);
    if (line == nullptr) return false;
    const HANDLE handle = line->handle.load(std::memory_order_acquire);
    DCB state{};
    state.DCBlength = sizeof state;
    if (!GetCommState(handle, &state)) return false;
    state.BaudRate = CBR_19200;
    state.ByteSize = 8;
    state.Parity = NOPARITY;
    state.StopBits = ONESTOPBIT;
    state.fBinary = TRUE;
    state.fParity = FALSE;
    // No flow control of any kind; DTR and RTS raised, as a POSIX open leaves them.
    state.fOutxCtsFlow = FALSE;
    state.fOutxDsrFlow = FALSE;
    state.fDtrControl = DTR_CONTROL_ENABLE;
    state.fRtsControl = RTS_CONTROL_ENABLE;
    state.fDsrSensitivity = FALSE;
    state.fTXContinueOnXoff = TRUE;
    state.fOutX = FALSE;
    state.fInX = FALSE;
    state.fErrorChar = FALSE;
    state.fNull = FALSE;
    state.fAbortOnError = FALSE;
    if (!SetCommState(handle, &state)) return false;
    COMMTIMEOUTS timeouts = kLineTimeouts;
    return SetCommTimeouts(handle, &timeouts) != 0;
}

bool FlushBoth(int lineNumber)
{
    OpenLine* line = LineOf(lineNumber);
    return line != nullptr &&
           PurgeComm(line->handle.load(std::memory_order_acquire), PURGE_RXCLEAR | PURGE_TXCLEAR) != 0;
}

int OpenExclusive(const std::string& path, OpenError* error)
{
    const auto fail = [error](OpenFailure failure, DWORD systemError) {
        if (error != nullptr) *error = {failure, static_cast<int>(systemError)};
        return -1;
    };
    if (error != nullptr) *error = {};
    if (path.empty()) return fail(OpenFailure::Missing, ERROR_FILE_NOT_FOUND);

    const HANDLE handle = CreateFileW(WideFromUtf8(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD e = GetLastError();
        switch (e) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND: return fail(OpenFailure::Missing, e);
        // With share mode 0 a port that another program holds is refused this way.
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION: return fail(OpenFailure::Busy, e);
        default: return fail(OpenFailure::Other, e);
        }
    }
    DCB saved{};
    saved.DCBlength = sizeof saved;
    COMMTIMEOUTS savedTimeouts{};
    if (GetFileType(handle) != FILE_TYPE_CHAR || !GetCommState(handle, &saved) ||
        !GetCommTimeouts(handle, &savedTimeouts)) {
        CloseHandle(handle);
        return fail(OpenFailure::NotATerminal, ERROR_INVALID_HANDLE);
    }

    int number = -1;
    for (int i = 0; i < kMaxOpenLines && number < 0; ++i) {
        bool expected = false;
        if (g_openLines[i].claimed.compare_exchange_strong(expected, true)) number = i;
    }
    if (number < 0) {
        CloseHandle(handle);
        return fail(OpenFailure::Other, ERROR_TOO_MANY_OPEN_FILES);
    }
    OpenLine& line = g_openLines[number];
    line.savedState = saved;
    line.savedTimeouts = savedTimeouts;
    line.readDone = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    line.writeDone = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (line.readDone == nullptr || line.writeDone == nullptr) {
        const DWORD e = GetLastError();
        ReleaseSlot(line);
        CloseHandle(handle);
        return fail(OpenFailure::Other, e);
    }
    line.handle.store(handle, std::memory_order_release);
    if (!ConfigureRaw19200(number)) {
        const DWORD e = GetLastError();
        CloseExclusive(number);
        return fail(OpenFailure::Other, e);
    }
    FlushBoth(number);
    return number;
}

void CloseExclusive(int lineNumber)
{
    OpenLine* line = LineOf(lineNumber);
    if (line == nullptr) return;
    const HANDLE handle = line->handle.exchange(INVALID_HANDLE_VALUE, std::memory_order_acq_rel);
    // Each of these fails harmlessly on an adapter that was pulled out.
    RestoreSettings(*line, handle);
    CloseHandle(handle);
    ReleaseSlot(*line);
}

void RestoreAllForExit()
{
    // The exclusive claim ends with the process; the port's DCB and time-outs are put back
    // as we found them, for the next program that opens it.
    for (OpenLine& line : g_openLines) {
        const HANDLE handle = line.handle.load(std::memory_order_acquire);
        if (handle != INVALID_HANDLE_VALUE) RestoreSettings(line, handle);
    }
}

IoResult WriteAll(int lineNumber, const std::uint8_t* buffer, std::size_t count, std::uint32_t timeoutMs)
{
    OpenLine* line = LineOf(lineNumber);
    if (line == nullptr) return IoResult::Error;
    if (count == 0) return IoResult::Ok;
    const HANDLE handle = line->handle.load(std::memory_order_acquire);
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::size_t put = 0;
    while (put < count) {
        const std::size_t left = count - put;
        OVERLAPPED overlapped{};
        overlapped.hEvent = line->writeDone;
        ResetEvent(line->writeDone);
        DWORD moved = 0;
        const BOOL started =
            WriteFile(handle, buffer + put, left > 0xFFFF ? 0xFFFF : static_cast<DWORD>(left), nullptr, &overlapped);
        const IoResult result = FinishTransfer(handle, overlapped, started, deadline, moved);
        put += moved;
        if (result != IoResult::Ok) return put == count ? IoResult::Ok : result;
        if (moved == 0) return IoResult::Timeout;  // the driver's write time-out passed
    }
    return IoResult::Ok;
}

}  // namespace SerialLine
