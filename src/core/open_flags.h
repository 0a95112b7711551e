// The flags of open() that the file system's users pass. Windows lacks two
// of POSIX's; there they mean what the Windows file system can do.
#pragma once

#include <fcntl.h>

#ifdef _WIN32
// Not handed down to child processes.
#define O_CLOEXEC _O_NOINHERIT
// Windows opens no directory as a file, so the flush of a directory after a
// rename fails and is skipped: MoveFileEx's write-through does its work.
#define O_DIRECTORY 0
#endif
