// The display's pointer is one for every test running side by side on the
// same virtual display: a test that moves it and relies on where it is
// holds this lock meanwhile, so no other test moves it in between.
#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

class PointerLock {
public:
  PointerLock() {
    fd_ = open("/tmp/skat_test_pointer.lock", O_CREAT | O_RDWR, 0666);
    if (fd_ >= 0) flock(fd_, LOCK_EX);
  }
  ~PointerLock() {
    if (fd_ >= 0) {
      flock(fd_, LOCK_UN);
      close(fd_);
    }
  }
  PointerLock(const PointerLock&) = delete;
  PointerLock& operator=(const PointerLock&) = delete;

private:
  int fd_ = -1;
};
