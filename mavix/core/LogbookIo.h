#pragma once
// How the document creates, loads, saves and reopens the logbook.

#include <string>

namespace platform {
class LeReader;
class LeWriter;
}

class CLogbookIo {
public:
    // An empty logbook, then a paint message to the main view.
    void New();
    // Saves the logbook into the archive's file (and its *.add), then a paint message.
    bool Save(platform::LeWriter& ar);
    // Saves to a path.
    bool SaveToPath(const std::string& path);
    bool Load(platform::LeReader& ar);
    // Loads the file when it exists; false when it does not, cannot be read or is
    // refused (the logbook then stays as it was).
    bool LoadFromPath(const std::string& path);
    // Reads the logbook's file again. A file that is gone gives an empty logbook; a file
    // that is refused leaves the logbook as it was. Then a paint message. An untitled
    // logbook has no file: nothing happens (false).
    bool Reopen();
};

extern CLogbookIo theLogbookIo;
