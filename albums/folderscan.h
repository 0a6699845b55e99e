// Reading a folder of music files into an import plan: every file under it
// (following links to folders, never round a loop) whose name says MP3, FLAC,
// Ogg Vorbis, Opus, M4A or WAV has its tags read with TagLib, on a thread of
// its own; tracks are grouped into albums by album artist (or artist) and
// album title, compared without case and accents.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "albums/importdata.h"

// What a scan found: the plan, and what it passed over with the reason.
struct FolderScanResult {
  ImportPlan plan;
  int nFilesFound = 0;  // files under the folder, music or not
  int nTracksRead = 0;  // music files whose tags went into an album
  bool bStopped = false;
  // Per reason ("empty (0 bytes)"), how many files and the first of them.
  struct Skipped {
    int nFiles = 0;
    std::vector<std::string> examples;
  };
  std::map<std::string, Skipped> skipped;
  // Summary lines: each reason with its count, then its first files.
  std::vector<std::string> SkippedLines() const;
};

// The tags of one music file, as the album takes them.
struct TrackTags {
  std::string artist;  // the album artist, or else the artist
  std::string album;
  std::string label;
  std::string genre;
  DateField released;  // 1 January of the year, or the tag's whole date
  bool bHasCover = false;  // a picture in the tags (the front cover, or else the first)
};

// Reads one file's tags; false with the reason when it gives none for an album.
bool ReadTrackTags(const std::string& path, TrackTags& tags, std::string& why);

// The picture a music file's tags hold as its front cover (or else the first
// picture they hold); false when they hold none.
bool ReadFrontCover(const std::string& path, std::string& bytes);

// Gathers tracks into the plan's albums and artists, in the order their first
// track came; an album's AlbumCounter is the number of its tracks, and each of
// its other fields the first track's that has one.
class TrackGrouper {
 public:
  explicit TrackGrouper(ImportPlan& plan) : m_plan(plan) {}
  void Add(TrackTags tags, const std::string& path);

 private:
  ImportPlan& m_plan;
  std::map<std::string, int> m_artists;  // by MatchKey of the name
  std::map<std::string, int> m_albums;   // by artist's and title's MatchKey
};

class CFolderScan {
 public:
  CFolderScan() = default;
  ~CFolderScan();  // stops a scan still running and waits for it
  CFolderScan(const CFolderScan&) = delete;
  CFolderScan& operator=(const CFolderScan&) = delete;

  void Start(const std::string& folder);
  // Asks the scan to end after the file it reads; what it read so far stays.
  void Stop() { m_bStop = true; }
  bool IsDone() const { return m_bDone; }

  // How far it is: files read of files found, and the folder it reads now.
  int FilesRead() const { return m_nRead; }
  int FilesFound() const { return m_nFound; }
  std::string CurrentFolder() const;

  // Once IsDone: what it found. Waits for the thread.
  FolderScanResult TakeResult();

  // The whole scan on the calling thread (the command line's and the tests' road).
  static FolderScanResult Scan(const std::string& folder);

 private:
  void Run(const std::string& folder);
  void Walk(const std::string& folder, std::vector<std::string>& files, FolderScanResult& result);
  void SetFolder(const std::string& folder);

  std::thread m_thread;
  std::atomic<bool> m_bStop{false};
  std::atomic<bool> m_bDone{false};
  std::atomic<int> m_nRead{0};
  std::atomic<int> m_nFound{0};
  mutable std::mutex m_mutex;  // guards m_strFolder
  std::string m_strFolder;
  FolderScanResult m_result;  // the thread's until m_bDone
};
