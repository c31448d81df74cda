/*
 * Stores every line and counts the lines of the exchange still open. When a line closes an
 * exchange, its size is queued, and the oldest closed exchanges are erased once there are more
 * than the limit. Counters of dropped and untaken lines let takeChange report only what changed.
 */
#include "TraceBuffer.h"

#include <algorithm>

#include "TraceLines.h"

void TraceBuffer::add(const std::string& line) {
    lines_.push_back(line);
    ++fresh_;
    ++openSize_;
    if (!trace::ClosesExchange(line)) return;
    closedSizes_.push_back(openSize_);
    openSize_ = 0;
    while (closedSizes_.size() > exchangeLimit_) {
        const std::size_t oldest = closedSizes_.front();
        closedSizes_.pop_front();
        lines_.erase(lines_.begin(), lines_.begin() + static_cast<long>(oldest));
        // Lines not yet shown are dropped before they are shown.
        const std::size_t shown = lines_.size() + oldest - fresh_;
        const std::size_t shownDropped = std::min(oldest, shown);
        dropped_ += shownDropped;
        fresh_ -= oldest - shownDropped;
    }
}

TraceBuffer::Change TraceBuffer::takeChange() {
    Change change;
    change.dropped = dropped_;
    change.added.assign(lines_.end() - static_cast<long>(fresh_), lines_.end());
    dropped_ = 0;
    fresh_ = 0;
    return change;
}

void TraceBuffer::clear() {
    lines_.clear();
    closedSizes_.clear();
    openSize_ = 0;
    dropped_ = 0;
    fresh_ = 0;
}
