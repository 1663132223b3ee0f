#pragma once

namespace engine {

// Whether the device could reach the internet: some network interface other than loopback is up and
// has an address. It says nothing of whether a server answers.
bool InternetReachable();

}  // namespace engine
