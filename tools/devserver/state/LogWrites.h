// The file system the state database opens its files through: SQLite's own, except that a commit's
// writes to the write-ahead log go to the file in one system call instead of two a page, and, on a
// thread inside a LogWritesAfter, after the state's lock rather than under it.
#pragma once

namespace devserver {

// The name to open the state database with (sqlite3_open_v2's vfs), registered on first use.
const char* LogWritesVfs();

// While one lives on a thread, a commit made there returns with its log pages still gathered;
// Finish, called once the state's lock is let go, hands them to the file together with everything
// gathered before them. What the thread then answers of the commit is in the file, as when the
// commit wrote them itself: a server killed at any point keeps every commit it answered. A thread
// that committed nothing waits for every commit already made, since it may have read one. Scopes
// nest: the outermost finishes.
class LogWritesAfter {
public:
    LogWritesAfter();
    ~LogWritesAfter();  // finishes if Finish was not called (a failure is then the caller's throw)
    LogWritesAfter(const LogWritesAfter&) = delete;
    LogWritesAfter& operator=(const LogWritesAfter&) = delete;

    // SQLITE_OK once the pages are in the file, or SQLite's code for why they could not be written:
    // the commit must then not be answered as stored. Pages that could not be written stay gathered
    // and go first in the file's next operation, so a later commit is never in the file without
    // the ones before it. An inner scope returns SQLITE_OK and leaves the writing to the outermost.
    int Finish();

private:
    bool _outermost;
    bool _finished = false;
};

}  // namespace devserver
