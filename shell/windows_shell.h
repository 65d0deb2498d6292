#pragma once
// What only the Windows backend has.

namespace vantrel::shell {

// How many times Shell32.dll and its entries were looked up: once at most.
int Shell32Lookups();

}  // namespace vantrel::shell
