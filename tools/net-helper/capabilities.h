#pragma once

// The helper holds its capabilities in its permitted set and makes each effective only for the
// few calls that need it, so a fault elsewhere in it runs with none.

#include <initializer_list>

// Clears the effective set. False when the kernel refuses.
bool LowerAllCapabilities();

// Makes the capabilities (CAP_*) effective, beside those already effective, for the object's
// life; the effective set is as before afterwards.
class RaisedCapabilities {
public:
    explicit RaisedCapabilities(std::initializer_list<int> capabilities);
    ~RaisedCapabilities();
    RaisedCapabilities(const RaisedCapabilities&) = delete;
    RaisedCapabilities& operator=(const RaisedCapabilities&) = delete;

private:
    unsigned m_before[2] = {0, 0};
};
