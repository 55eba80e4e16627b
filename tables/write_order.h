// The order in which the table library writes, and why a table and its
// indexes are consistent after a kill or a power cut at any instant. Every
// write in tables/ keeps these rules; the cheap ones are checked by
// CheckRule in every build, and the tests stop the writes after each one in
// turn (SetWriteHook).
//
// Definitions
//  D1. The table's header count N (bytes 4-7 of the .DBF) says which records
//      exist: records 1..N, less a last record whose flag byte is the end
//      marker (R1). Bytes after them are not part of the table.
//  D2. A save is one call that changes records: AppendRecord, WriteRecord,
//      SetDeleted. It has returned when the call has returned.
//  D3. A flush (Table::Flush) makes every save before it durable: the table
//      and every open index are fdatasync'ed.
//  D4. An index's stamp (the last 32 bytes of its header block, which the
//      NDX layout leaves unused after the key expression) holds a mark, a
//      state (clean or dirty), the table's size and modification time in
//      nanoseconds as they were when the stamp was written clean, and a
//      check sum of these.
//  D5. An index is good for a table when its header is sound, its key
//      expression, type and length are what the caller expects, its file
//      holds every block the header counts, and its stamp is clean and names
//      the table's present size and modification time. Anything else: the
//      index may be stale and must be rebuilt (the reason is named). The
//      check costs an fstat and two block reads (the header and the root):
//      well under a millisecond at 1,000,000 records, the index not read.
//  D5a. Racily clean: a stamp names the table's time, and a change made in
//      the same tick of the file system's clock (a second on ext2 with small
//      inodes or HFS+, two on FAT, a few milliseconds elsewhere) leaves that
//      time as it was. The index's own modification time tells when its
//      stamp was written; when it is not newer than the table's time in the
//      stamp, both fell in one tick, and the index is checked against the
//      table (Index::Verify) instead of trusted, and rebuilt if it differs.
//      That is enough: times are cut down to the tick, so an index time newer
//      than the table's means the stamp was written in a later tick than the
//      table's last change, and any change after the stamp is made in that
//      tick or later, so it gives the table a newer time than the stamp names.
//
// Rules
//  R1. Appending record N+1: write the record with the end marker (0x1A)
//      in its deleted-flag byte and a new end marker after it (one write);
//      bring the indexes in step (R3); write the header (count N+1, the
//      date); last, write the record's real flag byte. Until that last
//      write every reader sees N records: one that counts (the header says N,
//      or says N+1 with a last record flagged 0x1A, which Table::Open takes
//      as N) and one that reads up to the end marker. After it, all see N+1.
//  R1b. An append may hold its place first (ReserveAppend, for APPEND BLANK
//      whose REPLACE is to follow): R1's first write alone, for the blank
//      record, after the indexes are dirty (R4). Every reader still sees N
//      records, and a full disk fails there, not later in the append: its
//      first write covers the same bytes again (and is left out when they
//      are the same and nothing was written since). The append itself is a
//      save like any (D2); the place held is no save, and a kill before the
//      append leaves the table as it was.
//  R1a. R1's writes are not synced between them, so a power cut may keep
//      the header's count N+1 and lose the record, wholly or in part: the
//      file then holds N whole records and less than the last. Table::Open
//      takes that one case as N records (with a notice, OpenNotice); the
//      next save writes the end marker after record N, then the header.
//      Any other count beyond the file is damage (R9).
//  R1b. Appending many records N+1..N+k in one save (APPEND FROM): write
//      the records, record N+1 with the end marker in its flag byte and a
//      new end marker after N+k; bring the indexes in step; write N+1's real
//      flag byte; last, the header once (count N+k, the date). Until that
//      last write a reader that counts sees N records; a kill before it
//      leaves the table as it was (the bytes after record N are no part of
//      it, D1) and the indexes dirty (R4), so they are rebuilt at the next
//      open. Every key is worked out before the first write.
//  R2. Changing record n <= N (replace, delete, recall) writes the record in
//      place, then the header date. A record is written with one pwrite, so
//      a kill leaves either the old or the new record.
//  R3. Index before the header: every open index is brought in step with the
//      record before the table's header is written.
//  R4. Dirty before change: before a change to the table, each open index
//      whose stamp is not dirty (every one after a flush, one opened or built
//      since) has its stamp written dirty and is fdatasync'ed. An index
//      therefore never says clean while the table holds changes it may lack,
//      also after a power cut, and whatever the clock's resolution.
//  R5. Flush before the next question: the caller flushes after each save
//      before the program asks anything (D3). The flush fdatasyncs the table,
//      then each index, then writes each index's stamp clean with the
//      table's size and time (the clean stamp need not be synced: if it is
//      lost the index is only rebuilt once more). An index that a failed
//      save left half changed is never stamped clean.
//  R5a. A failed save breaks an index only when it may have left it out of
//      step with the table: a write or sync of the index itself failed, or
//      the save failed after changing the index or writing over a record
//      whose key in it changes (PACK: after the rename). A failure before
//      that (a full disk refusing the appended record) leaves every index
//      good. A broken index is used no more; the next save rebuilds it (R8)
//      before it writes anything, and fails if the rebuild does.
//  R6. Any other program that changes the table changes its size or
//      modification time, so the stamp no longer names it (D5): the index
//      is rebuilt at the next open.
//  R7. PACK writes the kept records to a new file beside the table, syncs
//      it, renames it over the table and syncs the folder; the indexes are
//      then rebuilt from the new table. A kill before the rename leaves the
//      old table whole (and the work file beside it); after it, the new one.
//      The indexes' stamps name the old table and are rebuilt.
//      A work file (this one, R8's) is marked from before it is created
//      until it is renamed or closed, so that a signal that ends the program
//      removes it (platform/temporary_files.h); only a kill leaves it, and
//      the next build in its folder removes it (R8).
//      A work file is always a new file: created with O_EXCL under a name of
//      random letters, written through its descriptor only, its permissions
//      set with fchmod (PACK's: the table's). Before the rename its name must
//      still hold that file (device and inode), or nothing is put in place:
//      the folder may be shared, and a link at a name we would use must
//      never be written through or take the table's name.
//      A work file is locked from its making until it is closed, and made
//      only once its lock is held on the file its name still holds.
//  R8. An index is built (INDEX ON, rebuild) into a new file beside it, with
//      a clean stamp of the table as it is on the disk (the table synced
//      first; it does not change during the build), synced, and renamed over
//      the old one. A kill before the rename leaves the old index as it was;
//      so does a stop by the caller's check (work_check.h), which also
//      removes the work file.
//      Its keys are sorted within a fixed memory (key_sort.h): beyond it,
//      in runs written to a second work file beside the index
//      (NAME.NDX.<random>.run), never synced, read back while the blocks
//      are written, and removed when the build ends, whichever way it ends.
//      A build begins by removing the work files of its folder (R7's, this
//      rule's) that no program holds locked: those a killed program left.
//      One a live program holds stays; so does every file that only looks
//      like one (a link, a folder).
//  R9. A damaged table is never written: reading finds it, throws, and
//      nothing is written to it. A damaged index is never written into
//      either; it is only replaced by a rebuilt one (R8). The stamp covers
//      the header only, so a walk checks each step: an entry beyond the
//      table's count, a key out of order, an entry met again (anywhere in
//      the walk: equal keys stand in the order they were added, so only the
//      walk's memory of its records sees one, records_met.h), or one that
//      carries another record's key (a walk steps on from the entry it met,
//      so such an entry shows when its record is met again, or when a walk
//      that starts from the record's key misses it), is damage. The index
//      is then broken (R5a) and its stamp, in the header block and nothing
//      else, is written Damaged, so that the next open rebuilds it with the
//      reason.
//  R10. A table is locked exclusively (flock) while open, and so is each
//      index: a second open, by this program or any other that locks, is
//      refused with "FILE IS IN USE" before anything is read or written.
//      A build renames over the file at its name only while holding that
//      file's lock (FileHandle::LockExisting) until the rename: a table or
//      index another program holds is refused the same way, never replaced;
//      nor is this table's own file, found by device and inode, not name.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

namespace tables {

// What a write of the library did, for the write hook.
enum class WriteKind { Data, Truncate, Sync, Rename, Remove };

struct WriteEvent {
  WriteKind Kind = WriteKind::Data;
  std::string FileName;  // the file written (a rename: the new name)
};

// Called after each write, truncate, sync, rename and removal the library
// makes. Tests install one that throws or ends the process after write k, to
// stop the writes at each point in turn. Empty: nothing is called.
using WriteHook = std::function<void(const WriteEvent&)>;

// The assertions of the rules, on in every build: a broken rule stops the
// save with an exception before anything more is written.
inline void CheckRule(bool Kept, const char* Rule) {
  if (!Kept) throw std::logic_error(std::string("table library: rule broken: ") + Rule);
}
void SetWriteHook(WriteHook Hook);
void CallWriteHook(const WriteEvent& Event);

}  // namespace tables
