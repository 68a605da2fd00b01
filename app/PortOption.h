#pragma once
// Dravolen_Setup --port NAME: the window uses that port alone as the USB Link instead of
// searching every port with the link's ids (a second window beside one that holds a link
// finds the next free one by itself; this one names it). Read before Qt starts, so that a
// wrong use is said and nothing is opened.
#include <optional>
#include <string>
#include <vector>

#include "platform/SSerInfo.h"

namespace PortOption {

struct Reading {
    std::optional<std::string> port;  // the port named, if any
    std::string error;                // a usage error to print; empty when there is none
};

// "--port NAME" or "--port=NAME" among `arguments` (the program's, after its name), at
// most once. A name the search could not carry through its port list (one holding "(",
// ")", or "COM" where it is not a Windows port name) is an error.
Reading Read(const std::vector<std::string>& arguments);

// The port list the window's search sees when it is to use `name` alone: one entry with
// the USB Link's ids, whose port name is `name`.
SSerInfoList ListingOf(const std::string& name);

}  // namespace PortOption
