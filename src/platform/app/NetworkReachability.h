#pragma once

// True when the machine has a route to the public internet over IPv4 or IPv6. The kernel is
// asked by connecting a UDP socket towards a public address, which looks the route up without
// sending anything, so the answer is immediate and costs no traffic. A route does not prove the
// far end answers; it is what a phone would report as "reachable".
bool HasInternetRoute();
