#pragma once
// The bridge's modem lines for a simulator whose line is no USB bridge: a unix socket on
// which whoever emulates the bridge (tests/realdriver's cp210x-gadget, over a virtio port)
// says each time the computer sets DTR and RTS, and hears what that did to the device.
//
// One line each way: "DTR=1 RTS=1\n" in, the outcome back ("reset-idle\n",
// "reset-mid-update\n", "unchanged\n", "ignored\n"; "error: ...\n" for a line it cannot
// read). The answer goes back once the device has taken the change, so a caller that waits
// for it before it lets the computer go on keeps the change ahead of the bytes that follow
// it on the serial line. One connection at a time; another is taken when it ends.
#include <string>
#include <thread>

class DeviceSimulator;

class ModemLineSocket {
public:
    explicit ModemLineSocket(DeviceSimulator& sim) : sim_(sim) {}
    ~ModemLineSocket();  // Stop()
    ModemLineSocket(const ModemLineSocket&) = delete;
    ModemLineSocket& operator=(const ModemLineSocket&) = delete;

    // Listens at `path` (which must not exist yet) and serves on a thread of its own.
    // False with the reason in `error` when it cannot.
    bool Listen(const std::string& path, std::string& error);
    // Ends the thread and removes the socket. Safe to call twice.
    void Stop();

    // The answer to one line of the protocol (without its line end).
    static std::string Answer(DeviceSimulator& sim, const std::string& line);

private:
    void Serve();
    void ServeClient(int client);

    DeviceSimulator& sim_;
    std::string path_;
    int listenFd_ = -1;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    std::thread thread_;
};
