// The file system the state database opens its files through: SQLite's own, except that a commit's
// writes to the write-ahead log go to the file in one system call instead of two a page.
#pragma once

namespace devserver {

// The name to open the state database with (sqlite3_open_v2's vfs), registered on first use.
const char* LogWritesVfs();

}  // namespace devserver
