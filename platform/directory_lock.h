// An advisory lock on the current directory, so that two runs in one folder
// never write the same work files. The lock belongs to the open directory:
// it goes when it is released, when the program ends and when it is killed.
#pragma once

namespace platform {

class DirectoryLock {
 public:
  DirectoryLock() = default;
  ~DirectoryLock();
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;
  // A moved lock stays held by its new owner; one moved over is released.
  DirectoryLock(DirectoryLock&& Other) noexcept;
  DirectoryLock& operator=(DirectoryLock&& Other) noexcept;

  // Takes the lock on the current directory without waiting. Returns false
  // when another holder has it; true when taken now or held already. Throws
  // FileFailure (named ".") when the directory cannot be opened or locked.
  bool TryLock();
  bool Held() const { return Descriptor >= 0; }
  void Release();

 private:
  int Descriptor = -1;
};

}  // namespace platform
