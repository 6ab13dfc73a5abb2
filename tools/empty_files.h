#pragma once
// The zero-length scanner's deletion: each file is checked on the very handle that
// deletes it, so a file that changed since the scan, or a link put in its place, is kept.
#include <optional>
#include <string>
#include <vector>
#include "common/clean_rule.h"
#include "runtime/filesys.h"
#include "runtime/final_path.h"

namespace pellmaris {

// The folder opened where the walk from `root` found it: no link, and its final path is the
// root's final path followed by the steps walked, so no step between it and the root is a
// link either. Nothing when it is not there as found.
std::optional<rt::FolderHandle> open_folder_as_found(const rt::WalkRoot& root, const std::string& folder_path);
// A plain file of a folder's listing: no read-only, hidden or system file, no folder, no
// link, no name that reads as a path.
bool is_plain_file(const rt::DirEntry& entry);

enum class EmptyFileOutcome {
    Deleted,
    Gone,        // nothing stands at its path any more
    Grown,       // no longer empty
    InUse,       // another program has it open
    Replaced,    // a folder or a link in its place or its folder's, or read-only, hidden or system now
    Protected,   // inside the Windows folder, a Program Files folder or the program folder
};

class EmptyFileDeleter {
public:
    // Finds the protected folders once, for a whole round of deletions of files that walks
    // from these roots listed.
    EmptyFileDeleter(const std::string& program_folder, std::vector<rt::WalkRoot> roots);

    EmptyFileOutcome delete_if_still_empty(const std::string& path) const;

private:
    // The nearest root the path lies below, as walked.
    const rt::WalkRoot* root_of(const std::string& path) const;

    CleanRule rule_;
    std::vector<rt::WalkRoot> roots_;
};

} // namespace pellmaris
