// The parts every file dialogue shares: the file-name prompt, the directory listing, the disk
// messages, the overwrite question, whole-file reads and writes that report their failures on
// row 21, the printer notes of saves and loads, and the save and load dialogues themselves.
//
// Directories are DOS directory strings ("", "A:", "C:\LEVEL3\"); names are typed without the
// directory. The messages wait for one key where their text says so and leave row 21 clear.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/context.hpp"
#include "core/files.hpp"

namespace qv::core {

inline constexpr std::string_view kEnterFileName = "Enter file name: ";
inline constexpr std::string_view kDiskNotReady = "DISK NOT READY, PRESS A KEY TO CONTINUE";
inline constexpr std::string_view kDiskFull = "DISK FULL, PRESS A KEY TO CONTINUE";
inline constexpr std::string_view kDoesNotExist = " DOES NOT EXIST,        ";
inline constexpr std::string_view kFileExists = "FILE EXISTS, OVERWRITE (Y/N)?  ";
inline constexpr std::string_view kPressAKey = "Press a key to continue";
inline constexpr std::string_view kBadFileName = "INVALID FILE NAME, PRESS A KEY TO CONTINUE";
inline constexpr std::string_view kAccessDenied = "ACCESS DENIED, PRESS A KEY TO CONTINUE";
// A file read whole that holds nothing but blanks and line ends.
inline constexpr std::string_view kFileIsEmpty = "FILE IS EMPTY, PRESS A KEY TO CONTINUE";

enum class SaveOutcome { Saved, Abandoned };

// Whether a typed name can name a file in a directory: not empty, no directory separators,
// drive colons or wildcards, and not starting with "." (no hidden files, no "..").
bool valid_file_name(std::string_view name);

struct NamePrompt {
  int row = kPromptRow;
  // The routine library's file-name field takes 8 characters; import and export take 12, the
  // extension included.
  int length = 8;
};

// Clears the row, shows "Enter file name: " at its column 1 and reads the name. nullopt when
// the user leaves with "Q" or Esc. A name no file can have is refused with a message (one key)
// and asked again.
std::optional<std::string> ask_file_name(Context& ctx, const NamePrompt& prompt = {});

// Clears the row and asks `question` + name + " (Y/N)?  " at its column 1; true for Y.
bool confirm_name(Context& ctx, std::string_view question, std::string_view name,
                  int row = kPromptRow);

// "FILE EXISTS, OVERWRITE (Y/N)?  " on row 21 with the standard beep; true for Y. Row 21 is
// cleared after the answer.
bool overwrite_file_ok(Context& ctx);

// The text shown for a failed file operation; `name` goes before " DOES NOT EXIST,        ".
std::string file_error_text(const FileStatus& status, std::string_view name);

// Shows a failed operation with the standard beep on row 21. A missing file is named and the
// message stays (the caller asks for the name again); every other failure waits for one key
// and clears row 21. Returns the key read (Esc lets a caller give up a retry).
Key report_file_error(Context& ctx, const FileStatus& status, std::string_view name);

// The whole file at `path`; a failure is reported as above with `name` for a missing file.
FileRead read_file(Context& ctx, const std::string& path, std::string_view name);
// Writes the whole file (the old one stays intact when this fails); a failure is reported as
// above. True when written.
bool write_file(Context& ctx, const std::string& path, std::string_view bytes);

// The directory shown for picking a file: the screen cleared, "Directory of " + directory at
// row 1 when the directory is not empty, the names from row 2 in five columns (a name of the
// DOS form as "JOB1    .QVC"), as many as rows 2-19 hold, then on the next row the count and
// the free space when it is known.
void show_directory(Context& ctx, std::string_view dir, const std::vector<std::string>& names);
// One name as the listing shows it.
std::string listed_name(std::string_view name);

enum class ListStep {
  Listed,  // names are shown; ask for the name
  Ended,   // nothing to pick (or the user gave up); restore the screen and end
};
// The listing step of a load: lists the directory and redraws the status line. No matching
// file: beep, `none` on row 21, "Press a key to continue" on row 22, one key. Drive not ready:
// the message, one key, and the listing again (Esc at that key gives up). Other failures: the
// message, one key, ended.
ListStep list_directory(Context& ctx, std::string_view dir, std::string_view pattern,
                        std::string_view none);

// Printer note of a save, when the printer is on: an empty test line retried with the
// dialect's "TURN ON PRINTER" message, or `retry` when given, until the printer takes it (Esc
// at the retry gives up and switches the printer off), a new page when the counter is above
// `threshold`, `text` and an empty line; counter + 3.
void print_save_note(Context& ctx, std::string_view text, int threshold = 60,
                     std::string_view retry = {});
// Printer note of a load: a new page when the counter is above `threshold`, an empty line,
// `text`, an empty line; counter + 3.
void print_load_note(Context& ctx, std::string_view text, int threshold = 59);

// A save that asks the name, checks for an existing file and writes it. The steps:
// "<question> NAME (Y/N)?  " when a current file name exists (Y writes at once); otherwise
// "Enter file name: " (Q abandons; the name typed becomes the current file name at once),
// "FILE EXISTS, OVERWRITE (Y/N)?  " for an existing file (N or Esc asks the name again);
// then `saving` on row 22, the file written (a failure is reported and the name asked again)
// and the printer note `note` + name + extension.
struct SaveDialog {
  std::string_view mode;       // 14 characters on the status line while it runs
  std::string_view question;   // "Save QVC file named "
  std::string_view dir;        // DOS directory of the file
  std::string_view extension;  // ".QVC"
  std::string_view saving;     // "SAVING COORDINATE FILE"
  std::string_view note;       // "      SAVED COORDINATE FILE NAMED "
  // The note names the file with its extension (the contour file's names it without).
  bool note_extension = true;
  // The retry message of the note's test line; empty: the dialect's (the contour file's save
  // keeps seven exclamation marks in a program whose coordinate save has six).
  std::string_view printer_retry{};
  // The file the current name stands for when the command line named it (the job's
  // named_file): a save of that name as offered writes there, a name typed goes to `dir` and
  // the job no longer stands for that file.
  bool named_file = false;
};
// `text` makes the file's bytes once the name is settled.
SaveOutcome run_save_dialog(Context& ctx, const SaveDialog& dialog,
                            const std::function<std::string(const Job&)>& text);

enum class LoadOutcome {
  Loaded,     // a file was taken in
  Unlisted,   // the listing had nothing to pick, or its drive was given up
  Abandoned,  // "Q" or Esc at the name
};
enum class TakeStep {
  Taken,  // the file is in; the dialogue ends
  Again,  // the file could not be taken (the caller said why): the name is asked again
};

// A load that lists the directory, asks the name and reads the file. The steps: the listing
// (see list_directory); the name under it (`prompt`; a name `accept` refuses beeps and is
// asked again); the name becomes the current file name at once; the file is read from
// dir_for(name) (`dir` when not given) with `extension` appended. A failure is reported with
// the name (the directory first when `missing_with_dir`): a drive not ready lists again (any
// failure but a missing file does when `relist_on_failure`), any other asks the name again.
// Read, rows 21-22 are cleared and `loading` shows on row 22 while `take` has the bytes.
struct LoadDialog {
  std::string_view dir{};        // DOS directory listed and read
  std::string_view pattern{};    // "*.QVC"
  std::string_view none{};       // "NO COORDINATE FILES ARE PRESENT"
  std::string_view extension{};  // ".QVC"; empty when the name is typed whole
  std::string_view loading{};    // "LOADING COORDINATE FILE"
  NamePrompt prompt{};
  bool missing_with_dir = false;
  bool relist_on_failure = false;
  // The job no longer stands for the file the command line named.
  bool named_file = false;
  std::function<bool(std::string_view name)> accept{};
  std::function<std::string(std::string_view name)> dir_for{};
};
// `take` gets the name typed and the file's bytes.
LoadOutcome run_load_dialog(
    Context& ctx, const LoadDialog& dialog,
    const std::function<TakeStep(const std::string& name, const std::string& bytes)>& take);

}  // namespace qv::core
