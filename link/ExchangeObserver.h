#pragma once

// What an exchange looks like on the wire, reported as it happens to an observer the caller
// attaches (a trace). With none attached the link does no extra work.

#include <chrono>
#include <cstddef>
#include <cstdint>

#include "RetData.h"

class ExchangeObserver {
  public:
    using Clock = std::chrono::steady_clock;

    virtual ~ExchangeObserver() = default;

    // The request frame exactly as it was written to the port. `passThrough` is the link's flag
    // for this exchange: nonzero when the data field is not in the printer's code page.
    virtual void requestWritten(const std::uint8_t* frame, std::size_t size,
                                std::uint8_t passThrough, Clock::time_point at) = 0;
    // One byte read from the port, in the order they arrived.
    virtual void byteReceived(std::uint8_t byte, Clock::time_point at) = 0;
    // The bytes reported since the last event belong to an earlier exchange and were passed over
    // (quick turnaround): waiting before this request, or an answer frame with another sequence
    // number than this request's.
    virtual void lateBytesDrained(Clock::time_point) {}
    // The exchange is over: `record` holds its flags; `duration` runs from the write.
    virtual void exchangeEnded(const RetData& record, Clock::duration duration,
                               Clock::time_point at) = 0;
};

// Attaches `observer` to every exchange from the next one on; nullptr detaches. The observer
// must outlive its attachment. Its calls run inside the exchange, so they must be quick.
void SetExchangeObserver(ExchangeObserver* observer);
