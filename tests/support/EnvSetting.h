#pragma once
// Sets or unsets an environment variable for one scope, then puts the old value back, also
// when a failed assertion leaves the scope early. On Windows (the tests built for Wine) an
// empty value removes the variable, as the system keeps no empty ones.
#include <cstdlib>
#include <optional>
#include <string>

class EnvSetting {
public:
    EnvSetting(const char* name, const std::optional<std::string>& value) : name_(name)
    {
        if (const char* old = std::getenv(name)) old_ = old;
        Put(name, value);
    }
    ~EnvSetting() { Put(name_, old_); }
    EnvSetting(const EnvSetting&) = delete;
    EnvSetting& operator=(const EnvSetting&) = delete;

private:
    static void Put(const char* name, const std::optional<std::string>& value)
    {
#ifdef _WIN32
        ::_putenv_s(name, value ? value->c_str() : "");
#else
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
#endif
    }

    const char* name_;
    std::optional<std::string> old_;
};
