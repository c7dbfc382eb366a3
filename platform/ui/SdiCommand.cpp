/*
 * Looks a command up by number, first in a map of exact entries, then through inclusive ranges in
 * the order they were added. Handlers and update handlers have separate tables but follow the same
 * search. The bool result says whether this target answered, which ends the route.
 */
#include "platform/ui/SdiCommand.h"

namespace platform {

void CommandTarget::onCommand(int id, Handler handler)
{
    handlers_[id] = std::move(handler);
}

void CommandTarget::onCommandRange(int first, int last, RangeHandler handler)
{
    ranges_.push_back({first, last, std::move(handler)});
}

void CommandTarget::onUpdate(int id, Updater updater)
{
    updaters_[id] = std::move(updater);
}

void CommandTarget::onUpdateRange(int first, int last, Updater updater)
{
    updateRanges_.push_back({first, last, std::move(updater)});
}

void CommandTarget::removeCommand(int id)
{
    // Ranges stay: a number inside one is still handled through it afterwards.
    handlers_.erase(id);
    updaters_.erase(id);
}

bool CommandTarget::hasHandler(int id) const
{
    if (handlers_.count(id))
        return true;
    for (const Range& r : ranges_)
        if (id >= r.first && id <= r.last)
            return true;
    return false;
}

bool CommandTarget::handleCommand(int id)
{
    if (auto it = handlers_.find(id); it != handlers_.end()) {
        // A copy: the handler may replace itself while it runs.
        const Handler handler = it->second;
        // An empty handler runs nothing, yet the command counts as handled and no range is tried.
        if (handler)
            handler();
        return true;
    }
    for (const Range& r : ranges_) {
        if (id >= r.first && id <= r.last) {
            // Copied because the handler may add a range, and a growing vector would destroy the
            // function while it runs.
            const RangeHandler handler = r.handler;
            if (handler)
                handler(id);
            return true;
        }
    }
    return false;
}

bool CommandTarget::updateCommand(CommandUpdate& update)
{
    const int id = update.id();
    if (auto it = updaters_.find(id); it != updaters_.end()) {
        const Updater updater = it->second;
        if (updater)
            updater(update);
        return true;
    }
    for (const UpdateRange& r : updateRanges_) {
        if (id >= r.first && id <= r.last) {
            const Updater updater = r.updater;
            if (updater)
                updater(update);
            return true;
        }
    }
    return false;
}

} // namespace platform
