#include "core/filedialog.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <vector>

#include "core/screen.hpp"
#include "platform/headless.hpp"
#include "session.hpp"

namespace qv::core {
namespace {

// A printer that refuses its first `refusals` writes, as one switched on late.
class LatePrinter : public Printer {
 public:
  explicit LatePrinter(int refusals) : refusals_(refusals) {}
  bool write(std::string_view bytes) override {
    if (refusals_ > 0) {
      --refusals_;
      return false;
    }
    out.append(bytes);
    return true;
  }
  std::string out;

 private:
  int refusals_;
};

// A context on headless devices, playing `keys`; running past them throws ScriptEnd.
struct Rig {
  explicit Rig(std::string_view keys, int refusals = 0)
      : console(platform::parse_script(keys).items, &screens), printer(refusals) {}
  std::ostringstream screens;  // the screens asked for with {Screen}
  Job job{100};
  platform::ScriptConsole console;
  LatePrinter printer;
  platform::MemoryFileSystem files;
  platform::FixedClock clock{DateTime{2026, 12, 22, 13, 5, 9}};
  platform::NullShell shell;
  Context ctx{job, {console, printer, files, clock, shell}};
  std::string row(int r, int c = 1, int n = 80) const { return ctx.screen.text(r, c, n); }
  std::string blank() const { return std::string(59, ' '); }
  test::Shown shot(int n) const { return test::shot_of(screens.str(), n); }
};

TEST(FileName, WhatAFileCanBeNamed) {
  const struct {
    const char* name;
    bool ok;
  } cases[] = {
      {"JOB1", true},  {"JOB1.CSV", true}, {"A-B_C", true}, {"", false},
      {".", false},    {"..", false},      {".QVC", false}, {"A/B", false},
      {"A\\B", false}, {"A:B", false},     {"*", false},    {"JOB?", false},
      {"J\"B", false}, {"A<B", false},     {"A|B", false},  {"A\x01", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(valid_file_name(c.name), c.ok) << c.name;
}

TEST(FileError, MessageTexts) {
  EXPECT_EQ(file_error_text({FileError::NotFound, ""}, "JOB1"), "JOB1 DOES NOT EXIST,        ");
  EXPECT_EQ(file_error_text({FileError::NotReady, "x"}, "JOB1"),
            "DISK NOT READY, PRESS A KEY TO CONTINUE");
  EXPECT_EQ(file_error_text({FileError::DiskFull, "x"}, "JOB1"),
            "DISK FULL, PRESS A KEY TO CONTINUE");
  EXPECT_EQ(file_error_text({FileError::Denied, "x"}, "JOB1"),
            "ACCESS DENIED, PRESS A KEY TO CONTINUE");
  EXPECT_EQ(file_error_text({FileError::BadName, "x"}, "JOB1"),
            "INVALID FILE NAME, PRESS A KEY TO CONTINUE");
  EXPECT_EQ(file_error_text({FileError::Other, "Input/output error"}, ""),
            "FILE ERROR: INPUT/OUTPUT ERROR, PRESS A KEY TO CONTINUE");
  EXPECT_EQ(file_error_text({FileError::Other, ""}, ""), "FILE ERROR, PRESS A KEY TO CONTINUE");
  // The system's words are cut so that the message stays left of the status line.
  const std::string long_text = file_error_text({FileError::Other, std::string(100, 'x')}, "");
  EXPECT_EQ(long_text.size(), 59u);
  EXPECT_EQ(long_text.substr(34), ", PRESS A KEY TO CONTINUE");
}

// The system's words that do not fit beside the whole tail: the short tail when the whole
// reason then fits, else the reason cut after its last whole word. Never past column 59.
TEST(FileError, LongReasonsAreCutToTheMessageField) {
  const struct {
    const char* reason;
    const char* says;
  } cases[] = {
      {"Too many levels of symbolic links",
       "FILE ERROR: TOO MANY LEVELS OF SYMBOLIC LINKS, PRESS A KEY"},
      {"Value too large for defined data type",
       "FILE ERROR: VALUE TOO LARGE FOR, PRESS A KEY TO CONTINUE"},
      {"Inappropriate ioctl for device", "FILE ERROR: INAPPROPRIATE IOCTL FOR DEVICE, PRESS A KEY"},
      {"Structure needs cleaning", "FILE ERROR: STRUCTURE NEEDS CLEANING, PRESS A KEY"},
      {"Resource temporarily unavailable",
       "FILE ERROR: RESOURCE TEMPORARILY UNAVAILABLE, PRESS A KEY"},
      {"Cannot send after transport endpoint shutdown",
       "FILE ERROR: CANNOT SEND AFTER, PRESS A KEY TO CONTINUE"},
  };
  for (const auto& c : cases) {
    const std::string text = file_error_text({FileError::Other, c.reason}, "");
    EXPECT_EQ(text, c.says);
    EXPECT_LE(text.size(), 59u) << text;
  }
}

TEST(FileName, PromptReadsANameOrLeaves) {
  Rig r("JOB1{Enter}");
  EXPECT_EQ(ask_file_name(r.ctx), "JOB1");
  EXPECT_EQ(r.row(22, 1, 22), "Enter file name: JOB1 ");

  for (const char* keys : {"{Esc}", "Q{Enter}"}) {
    Rig q(keys);
    EXPECT_EQ(ask_file_name(q.ctx), std::nullopt) << keys;
  }

  // The 12-character field of import and export takes the extension.
  Rig x("JOB1.CSV{Enter}");
  EXPECT_EQ(ask_file_name(x.ctx, {22, 12}), "JOB1.CSV");
}

TEST(FileName, ANameNoFileCanHaveIsAskedAgain) {
  Rig r("A/B{Enter} GOOD{Enter}");
  EXPECT_EQ(ask_file_name(r.ctx), "GOOD");
  EXPECT_EQ(r.console.beeps(), 1);
  EXPECT_EQ(r.row(21, 1, 59), r.blank());
  // The refused name never reaches a file system call.
  EXPECT_EQ(r.files.reads + r.files.writes, 0);
}

TEST(FileName, RefusedNameMessageWaitsForAKey) {
  Rig r("A/B{Enter}");
  EXPECT_THROW(ask_file_name(r.ctx), ScriptEnd);
  EXPECT_EQ(r.row(21, 1, 42), "INVALID FILE NAME, PRESS A KEY TO CONTINUE");
}

TEST(Overwrite, QuestionAndAnswers) {
  const struct {
    const char* keys;
    bool yes;
  } cases[] = {{"Y", true}, {"N", false}, {"{Esc}", false}, {"XY", true}};
  for (const auto& c : cases) {
    Rig r(std::string(c.keys) + "{Screen}");
    EXPECT_EQ(overwrite_file_ok(r.ctx), c.yes) << c.keys;
    EXPECT_EQ(r.console.beeps(), 1) << c.keys;
    EXPECT_EQ(r.row(21, 1, 59), r.blank()) << c.keys;
  }
  Rig shown("");
  EXPECT_THROW(overwrite_file_ok(shown.ctx), ScriptEnd);
  EXPECT_EQ(shown.row(21, 1, 31), "FILE EXISTS, OVERWRITE (Y/N)? \xe2\x96\x88");
}

TEST(Confirm, NameQuestion) {
  Rig r("N");
  EXPECT_FALSE(confirm_name(r.ctx, "Save QVC file named ", "JOB1"));
  EXPECT_EQ(r.row(22, 1, 35), "Save QVC file named JOB1 (Y/N)? N  ");
  Rig y("Y");
  EXPECT_TRUE(confirm_name(y.ctx, "Save QVC file named ", "JOB1"));
}

TEST(Listing, NamesInTheDosForm) {
  const struct {
    const char* name;
    const char* shown;
  } cases[] = {
      {"JOB1.QVC", "JOB1    .QVC"},
      {"ABCDEFGH.TXT", "ABCDEFGH.TXT"},
      {"README", "README"},
      {"a.b.c", "a.b.c"},
      {"a-rather-long-name.qvc", "a-rather-long-n"},
      {"caf\xc3\xa9.qvc", "caf??   .qvc"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(listed_name(c.name), c.shown) << c.name;
}

TEST(Listing, ColumnsCountAndFreeSpace) {
  Rig r("");
  r.ctx.screen.print_at(5, 1, "left over");
  show_directory(r.ctx, "A:", {"A.QVC", "B.QVC", "C.QVC", "D.QVC", "E.QVC", "F.QVC", "G.QVC"});
  EXPECT_EQ(r.row(1, 1, 16), "Directory of A: ");
  EXPECT_EQ(r.row(2),
            "A       .QVC    B       .QVC    C       .QVC    D       .QVC    E       .QVC    ");
  EXPECT_EQ(r.row(3, 1, 32), "F       .QVC    G       .QVC    ");
  EXPECT_EQ(r.row(4, 1, 44), "        7 File(s)       1,000,000 bytes free");
  EXPECT_EQ(r.row(5, 1, 9), "         ");

  // The working directory has no heading; unknown free space is not shown.
  Rig w("");
  w.files.free.reset();
  show_directory(w.ctx, "", {"JOB.QVC"});
  EXPECT_EQ(w.row(1, 1, 20), std::string(20, ' '));
  EXPECT_EQ(w.row(3), "        1 File(s)" + std::string(63, ' '));
}

TEST(Listing, MoreNamesThanTheScreenHolds) {
  Rig r("");
  std::vector<std::string> names;
  for (int i = 0; i < 123; ++i)
    names.push_back("N" + std::to_string(1000 + i) + ".QVC");
  show_directory(r.ctx, "", names);
  EXPECT_EQ(r.row(19, 65, 12), "N1089   .QVC");
  EXPECT_EQ(r.row(20, 1, 17), "      123 File(s)");
}

TEST(Listing, NoFileMatching) {
  Rig r("{Screen}x");
  r.files.files["JOB.TXT"] = "";
  EXPECT_EQ(list_directory(r.ctx, "", "*.QVC", "NO COORDINATE FILES ARE PRESENT"), ListStep::Ended);
  EXPECT_EQ(r.console.beeps(), 1);
  EXPECT_TRUE(r.console.finished());  // one key waited for
  EXPECT_EQ(r.row(21, 1, 31), "NO COORDINATE FILES ARE PRESENT");
  EXPECT_EQ(r.row(22, 1, 23), "Press a key to continue");
  EXPECT_EQ(r.row(25, 60, 6), "MODE: ");  // the status line is drawn over the listing
}

TEST(Listing, MatchingNamesAreListed) {
  Rig r("");
  r.files.files["JOB.TXT"] = "";
  r.files.files["JOB.QVC"] = "";
  r.files.files["A/OTHER.QVC"] = "";
  EXPECT_EQ(list_directory(r.ctx, "", "*.QVC", "NONE"), ListStep::Listed);
  EXPECT_EQ(r.row(2, 1, 16), "JOB     .QVC    ");
  EXPECT_EQ(r.row(2, 17, 16), std::string(16, ' '));
  EXPECT_EQ(r.console.beeps(), 0);
}

TEST(Listing, DriveNotReadyListsAgainUntilEsc) {
  Rig r(" {Esc}");
  r.files.files["JOB.QVC"] = "";
  r.files.fail_lists = FileError::NotReady;
  EXPECT_EQ(list_directory(r.ctx, "A:", "*.QVC", "NONE"), ListStep::Ended);
  EXPECT_EQ(r.files.lists, 2);
  EXPECT_EQ(r.console.beeps(), 2);

  Rig later("{Screen} ");
  later.files.files["JOB.QVC"] = "";
  later.files.fail_lists = FileError::NotReady;
  EXPECT_THROW(list_directory(later.ctx, "", "*.QVC", "NONE"), ScriptEnd);
  EXPECT_EQ(later.row(21, 1, 39), "DISK NOT READY, PRESS A KEY TO CONTINUE");
}

TEST(Listing, OtherFailuresEndAfterOneKey) {
  Rig r(" ");
  r.files.fail_lists = FileError::Denied;
  EXPECT_EQ(list_directory(r.ctx, "", "*.QVC", "NONE"), ListStep::Ended);
  EXPECT_EQ(r.files.lists, 1);
  EXPECT_TRUE(r.console.finished());
}

TEST(FileIo, ReadAndWriteReportFailures) {
  Rig r(" ");
  r.files.files["JOB.QVC"] = "old";
  r.files.fail_writes = FileError::DiskFull;
  EXPECT_FALSE(write_file(r.ctx, "JOB.QVC", "new"));
  EXPECT_EQ(r.files.files["JOB.QVC"], "old");
  EXPECT_TRUE(r.console.finished());
  EXPECT_EQ(r.row(21, 1, 59), r.blank());

  Rig missing("");
  const FileRead fr = read_file(missing.ctx, "NONE.QVC", "NONE");
  EXPECT_EQ(fr.status.error, FileError::NotFound);
  // The missing name stays on row 21 while the name is asked again; no key is waited for.
  EXPECT_EQ(missing.row(21, 1, 28), "NONE DOES NOT EXIST,        ");

  Rig ok("");
  ok.files.files["JOB.QVC"] = "bytes";
  EXPECT_EQ(read_file(ok.ctx, "JOB.QVC", "JOB").bytes, "bytes");
  EXPECT_TRUE(write_file(ok.ctx, "NEW.QVC", "new"));
  EXPECT_EQ(ok.files.files["NEW.QVC"], "new");
}

TEST(PrinterNote, SaveNoteTestsThePrinterFirst) {
  Rig r("");
  r.job.printer_on = true;
  r.job.printer_lines = 60;
  print_save_note(r.ctx, "      SAVED X");
  EXPECT_EQ(r.printer.out, "\r\n      SAVED X\r\n\r\n");
  EXPECT_EQ(r.job.printer_lines, 63);

  // Above 60 a new page comes after the test line.
  Rig page("");
  page.job.printer_on = true;
  page.job.printer_lines = 61;
  print_save_note(page.ctx, "      SAVED X");
  EXPECT_EQ(page.printer.out,
            "\r\n\f\r\n      QV-SURV output, date: 12-22-2026, time:  1:05:09 PM, FILE NOT YET "
            "CREATED\r\n\r\n      SAVED X\r\n\r\n");
  EXPECT_EQ(page.job.printer_lines, 6);

  Rig off("");
  print_save_note(off.ctx, "      SAVED X");
  EXPECT_EQ(off.printer.out, "");
}

TEST(PrinterNote, NotReadyIsRetriedUntilTheTestLineGoes) {
  Rig r("  ", 2);
  r.job.printer_on = true;
  r.job.printer_lines = 5;
  print_save_note(r.ctx, "      SAVED X");
  EXPECT_EQ(r.printer.out, "\r\n      SAVED X\r\n\r\n");
  EXPECT_EQ(r.console.beeps(), 2);
  EXPECT_EQ(r.row(21, 1, 59), r.blank());

  Rig shown("", 1);
  shown.job.printer_on = true;
  EXPECT_THROW(print_save_note(shown.ctx, "X"), ScriptEnd);
  EXPECT_EQ(shown.row(21, 1, 24), "TURN ON PRINTER !!!!!!! ");

  // The other programs' dialect has six exclamation marks.
  Rig six("", 1);
  six.ctx.dialect.printer_retry = "TURN ON PRINTER !!!!!!";
  six.job.printer_on = true;
  EXPECT_THROW(print_save_note(six.ctx, "X"), ScriptEnd);
  EXPECT_EQ(six.row(21, 1, 23), "TURN ON PRINTER !!!!!! ");

  Rig gone("{Esc}", 5);
  gone.job.printer_on = true;
  print_save_note(gone.ctx, "X");
  EXPECT_FALSE(gone.job.printer_on);
  EXPECT_EQ(gone.printer.out, "");
  EXPECT_EQ(gone.row(22, 60, 12), "PRINTER: OFF");
}

TEST(PrinterNote, LoadNoteThreshold) {
  for (int lines : {59, 60}) {
    Rig r("");
    r.job.printer_on = true;
    r.job.printer_lines = lines;
    print_load_note(r.ctx, "      USING X");
    const bool paged = r.printer.out.find('\f') != std::string::npos;
    EXPECT_EQ(paged, lines == 60) << lines;
    EXPECT_EQ(r.printer.out.substr(r.printer.out.size() - 19), "\r\n      USING X\r\n\r\n");
    EXPECT_EQ(r.job.printer_lines, lines == 60 ? 6 : 62);
  }
}

const SaveDialog kDialog{"SAVE TEST     ", "Save test file named ", "A:",
                         ".TST",           "SAVING TEST FILE",      "      SAVED TEST FILE NAMED "};

std::string bytes_of(const Job& job) {
  return "file of " + job.file_name;
}

TEST(SaveDialogue, NewName) {
  Rig r("JOB1{Enter}");
  r.job.printer_on = true;
  r.job.printer_lines = 10;
  EXPECT_EQ(run_save_dialog(r.ctx, kDialog, bytes_of), SaveOutcome::Saved);
  EXPECT_EQ(r.files.files["A/JOB1.TST"], "file of JOB1");
  EXPECT_EQ(r.job.file_name, "JOB1");
  EXPECT_EQ(r.row(22, 1, 17), "SAVING TEST FILE ");
  EXPECT_EQ(r.printer.out, "\r\n      SAVED TEST FILE NAMED JOB1.TST\r\n\r\n");
  EXPECT_EQ(r.job.mode_name, "SELECT        ");
}

TEST(SaveDialogue, ModeNameWhileItRuns) {
  Rig r("{Screen}");
  EXPECT_THROW(run_save_dialog(r.ctx, kDialog, bytes_of), ScriptEnd);
  EXPECT_TRUE(r.shot(0).shows(25, 60, "MODE: SAVE TEST     "));
  EXPECT_TRUE(r.shot(0).shows(22, 1, "Enter file name: \xe2\x96\x88"));
  // However the dialogue ends, the mode name it found is put back.
  EXPECT_EQ(r.job.mode_name, "SELECT        ");
}

TEST(SaveDialogue, YesToTheCurrentNameAsksNothingMore) {
  Rig r("Y");
  r.job.file_name = "JOB1";
  r.files.files["A/job1.tst"] = "old";  // found whatever its case
  EXPECT_EQ(run_save_dialog(r.ctx, kDialog, bytes_of), SaveOutcome::Saved);
  EXPECT_EQ(r.files.files["A/job1.tst"], "file of JOB1");
  EXPECT_EQ(r.console.beeps(), 0);
}

TEST(SaveDialogue, AnExistingNameTypedAfreshIsAskedAbout) {
  Rig r("NJOB1{Enter}NJOB2{Enter}");
  r.job.file_name = "JOB1";
  r.files.files["A/JOB1.TST"] = "old";
  EXPECT_EQ(run_save_dialog(r.ctx, kDialog, bytes_of), SaveOutcome::Saved);
  EXPECT_EQ(r.files.files["A/JOB1.TST"], "old");
  EXPECT_EQ(r.files.files["A/JOB2.TST"], "file of JOB2");
  EXPECT_EQ(r.console.beeps(), 1);

  Rig y("JOB1{Enter}Y");
  y.files.files["A/JOB1.TST"] = "old";
  EXPECT_EQ(run_save_dialog(y.ctx, kDialog, bytes_of), SaveOutcome::Saved);
  EXPECT_EQ(y.files.files["A/JOB1.TST"], "file of JOB1");
}

TEST(SaveDialogue, LeavingAtTheNamePrompt) {
  Rig r("JOB1{Enter}{Esc}{Esc}");
  r.files.files["A/JOB1.TST"] = "old";
  EXPECT_EQ(run_save_dialog(r.ctx, kDialog, bytes_of), SaveOutcome::Abandoned);
  EXPECT_EQ(r.files.files["A/JOB1.TST"], "old");
  // The name typed became the current name at once.
  EXPECT_EQ(r.job.file_name, "JOB1");
  EXPECT_EQ(r.job.mode_name, "SELECT        ");
}

TEST(SaveDialogue, FailedWritesGoBackToTheNamePrompt) {
  const struct {
    FileError error;
    const char* text;
  } cases[] = {
      {FileError::NotReady, "DISK NOT READY, PRESS A KEY TO CONTINUE"},
      {FileError::DiskFull, "DISK FULL, PRESS A KEY TO CONTINUE"},
      {FileError::Denied, "ACCESS DENIED, PRESS A KEY TO CONTINUE"},
      {FileError::Other, "FILE ERROR: WRITE REFUSED, PRESS A KEY TO CONTINUE"},
  };
  for (const auto& c : cases) {
    Rig r("Y{Screen} {Screen}{Esc}");
    r.job.file_name = "JOB1";
    r.files.files["A/JOB1.TST"] = "old";
    r.files.fail_writes = c.error;
    EXPECT_EQ(run_save_dialog(r.ctx, kDialog, bytes_of), SaveOutcome::Abandoned) << c.text;
    EXPECT_EQ(r.files.files["A/JOB1.TST"], "old") << c.text;
    EXPECT_EQ(r.files.writes, 1) << c.text;
    EXPECT_EQ(r.console.beeps(), 1) << c.text;
    // The message, then after its key the name prompt with row 21 clear.
    EXPECT_TRUE(r.shot(0).shows(21, 1, c.text));
    EXPECT_TRUE(r.shot(1).shows(22, 1, "Enter file name: \xe2\x96\x88"));
    EXPECT_TRUE(r.shot(1).shows(21, 1, r.blank()));
  }
}

const LoadDialog kLoad{
    .dir = "A:",
    .pattern = "*.TST",
    .none = "NO TEST FILES ARE PRESENT",
    .extension = ".TST",
    .loading = "LOADING TEST FILE",
};

// What the load's `take` was given, and what it answers: Again for the first `refusals` files.
struct Taker {
  explicit Taker(Rig& r, int refusals = 0) : rig(r), refusals(refusals) {}
  Rig& rig;
  int refusals;
  std::vector<std::string> names;
  std::vector<std::string> bytes;
  std::vector<std::string> row22;  // row 22 as `take` found it
  std::function<TakeStep(const std::string&, const std::string&)> fn() {
    return [this](const std::string& name, const std::string& b) {
      names.push_back(name);
      bytes.push_back(b);
      row22.push_back(rig.row(22, 1, 18));
      return static_cast<int>(names.size()) <= refusals ? TakeStep::Again : TakeStep::Taken;
    };
  }
};

TEST(LoadDialogue, ListsReadsTheNamedFileAndHandsItOver) {
  Rig r("{Screen}JOB1{Enter}");
  r.files.files["A/JOB1.TST"] = "bytes";
  r.files.files["A/OTHER.TXT"] = "";
  r.job.named_file = Job::NamedFile{"JOB1", "/home/job1.tst"};
  Taker t(r);
  EXPECT_EQ(run_load_dialog(r.ctx, kLoad, t.fn()), LoadOutcome::Loaded);
  EXPECT_TRUE(r.shot(0).shows(1, 1, "Directory of A:"));
  EXPECT_TRUE(r.shot(0).shows(2, 1, "JOB1    .TST    " + std::string(16, ' ')));
  EXPECT_TRUE(r.shot(0).shows(22, 1, "Enter file name: \xe2\x96\x88"));
  EXPECT_EQ(t.names, std::vector<std::string>{"JOB1"});
  EXPECT_EQ(t.bytes, std::vector<std::string>{"bytes"});
  EXPECT_EQ(t.row22, std::vector<std::string>{"LOADING TEST FILE "});
  EXPECT_EQ(r.row(21, 1, 59), r.blank());
  EXPECT_EQ(r.job.file_name, "JOB1");
  EXPECT_TRUE(r.job.named_file.has_value());  // kept unless the dialogue says otherwise
  EXPECT_EQ(r.files.lists, 1);
  EXPECT_EQ(r.console.beeps(), 0);

  LoadDialog renaming = kLoad;
  renaming.named_file = true;
  Rig n("JOB1{Enter}");
  n.files.files["A/JOB1.TST"] = "bytes";
  n.job.named_file = Job::NamedFile{"JOB1", "/home/job1.tst"};
  Taker nt(n);
  EXPECT_EQ(run_load_dialog(n.ctx, renaming, nt.fn()), LoadOutcome::Loaded);
  EXPECT_FALSE(n.job.named_file.has_value());
}

TEST(LoadDialogue, EndsWithoutTakingAnything) {
  const struct {
    const char* keys;
    bool file;
    LoadOutcome outcome;
  } cases[] = {
      {" ", false, LoadOutcome::Unlisted},  // nothing to list: one key
      {"Q{Enter}", true, LoadOutcome::Abandoned},
      {"{Esc}", true, LoadOutcome::Abandoned},
  };
  for (const auto& c : cases) {
    Rig r(c.keys);
    if (c.file) r.files.files["A/JOB1.TST"] = "bytes";
    Taker t(r);
    EXPECT_EQ(run_load_dialog(r.ctx, kLoad, t.fn()), c.outcome) << c.keys;
    EXPECT_TRUE(r.console.finished()) << c.keys;
    EXPECT_TRUE(t.names.empty()) << c.keys;
    EXPECT_EQ(r.files.reads, 0) << c.keys;
    EXPECT_EQ(r.job.file_name, "") << c.keys;
  }
}

TEST(LoadDialogue, AFailedReadListsAgainOrAsksTheNameAgain) {
  const struct {
    FileError error;
    bool relist_on_failure;
    bool relists;
    const char* text;
  } cases[] = {
      {FileError::NotFound, false, false, "JOB1 DOES NOT EXIST,        "},
      {FileError::NotReady, false, true, "DISK NOT READY, PRESS A KEY TO CONTINUE"},
      {FileError::Denied, false, false, "ACCESS DENIED, PRESS A KEY TO CONTINUE"},
      {FileError::Other, false, false, "FILE ERROR: READ REFUSED, PRESS A KEY TO CONTINUE"},
      {FileError::NotFound, true, false, "JOB1 DOES NOT EXIST,        "},
      {FileError::NotReady, true, true, "DISK NOT READY, PRESS A KEY TO CONTINUE"},
      {FileError::Denied, true, true, "ACCESS DENIED, PRESS A KEY TO CONTINUE"},
      {FileError::Other, true, true, "FILE ERROR: READ REFUSED, PRESS A KEY TO CONTINUE"},
  };
  for (const auto& c : cases) {
    const bool waits = c.error != FileError::NotFound;  // a missing file waits for no key
    Rig r(std::string("JOB1{Enter}{Screen}") + (waits ? " " : "") + "{Screen}{Esc}");
    r.files.files["A/JOB1.TST"] = "bytes";
    r.files.fail_reads = c.error;
    LoadDialog dialog = kLoad;
    dialog.relist_on_failure = c.relist_on_failure;
    Taker t(r);
    EXPECT_EQ(run_load_dialog(r.ctx, dialog, t.fn()), LoadOutcome::Abandoned) << c.text;
    EXPECT_TRUE(r.console.finished()) << c.text;
    EXPECT_TRUE(t.names.empty()) << c.text;
    EXPECT_EQ(r.console.beeps(), 1) << c.text;
    EXPECT_TRUE(r.shot(0).shows(21, 1, c.text)) << c.text;
    EXPECT_EQ(r.files.lists, c.relists ? 2 : 1) << c.text;
    // Then the name prompt, under the listing drawn again or the one still there.
    EXPECT_TRUE(r.shot(1).shows(2, 1, "JOB1    .TST")) << c.text;
    EXPECT_TRUE(r.shot(1).shows(22, 1, "Enter file name: \xe2\x96\x88")) << c.text;
  }
}

TEST(LoadDialogue, AFileNotTakenAsksTheNameAgain) {
  Rig r("JOB1{Enter}JOB2{Enter}");
  r.files.files["A/JOB1.TST"] = "first";
  r.files.files["A/JOB2.TST"] = "second";
  Taker t(r, 1);
  EXPECT_EQ(run_load_dialog(r.ctx, kLoad, t.fn()), LoadOutcome::Loaded);
  EXPECT_EQ(t.names, (std::vector<std::string>{"JOB1", "JOB2"}));
  EXPECT_EQ(t.bytes, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(r.files.lists, 1);
  EXPECT_EQ(r.job.file_name, "JOB2");
}

TEST(LoadDialogue, RefusedNamesAndTheDirectoryOfAName) {
  LoadDialog dialog = kLoad;
  dialog.extension = {};
  dialog.prompt = {22, 12};
  dialog.missing_with_dir = true;
  dialog.accept = [](std::string_view name) { return name.front() != 'X'; };
  dialog.dir_for = [](std::string_view name) -> std::string {
    return name.ends_with(".B") ? "B:" : "A:";
  };
  Rig r("XJOB.TST{Enter}NONE.B{Enter}{Screen}JOB.B{Enter}");
  r.files.files["A/XJOB.TST"] = "";
  r.files.files["B/JOB.B"] = "on b";
  Taker t(r);
  EXPECT_EQ(run_load_dialog(r.ctx, dialog, t.fn()), LoadOutcome::Loaded);
  // The refused name beeps, is not read and does not become the current name.
  EXPECT_EQ(r.console.beeps(), 2);
  EXPECT_EQ(r.files.reads, 2);
  EXPECT_TRUE(r.shot(0).shows(21, 1, "B:NONE.B DOES NOT EXIST,        "));
  EXPECT_EQ(t.names, std::vector<std::string>{"JOB.B"});
  EXPECT_EQ(t.bytes, std::vector<std::string>{"on b"});
  EXPECT_EQ(r.job.file_name, "JOB.B");
}

}  // namespace
}  // namespace qv::core
