#pragma once
// Milliseconds since this process began (the kernel's own record of its start, so the dynamic
// loader and static constructors count too), for the start-up timings in the log.
namespace qb::platform {

double msSinceProcessStart();

}  // namespace qb::platform
