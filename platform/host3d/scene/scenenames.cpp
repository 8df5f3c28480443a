/*
 * Tracks a count for each node name and, for names that end in a number as NumberedName writes it,
 * the numbers in use after each base, kept as runs of consecutive numbers. Add and Remove change
 * the runs only when a name's count goes from 0 to 1 or from 1 to 0, so duplicate names are
 * counted once. Unique reads the run that holds 1 to find the smallest free number without walking
 * the names.
 */
#include "scenenames.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace {

std::string BaseOf(const std::string& name) {
  // For example, "Box07" gives "Box", and an all-digit name such as "42" gives the empty base.
  size_t end = name.find_last_not_of("0123456789");
  return end == std::string::npos ? std::string() : name.substr(0, end + 1);
}

std::string NumberedName(const std::string& base, int n) {
  char number[16];
  // %02d pads to two digits at least: 3 gives "Box03" and 123 gives "Box123".
  std::snprintf(number, sizeof number, "%02d", n);
  return base + number;
}

// Whether name is its base followed by a number as NumberedName writes it
// (at most nine digits); the number in *n.
bool Numbered(const std::string& name, const std::string& base, int* n) {
  size_t digits = name.size() - base.size();
  if (digits == 0 || digits > 9) return false;
  *n = std::atoi(name.c_str() + base.size());
  // The round trip rejects forms NumberedName would not write: "Box7" and "Box007" both read 7,
  // but only "Box07" matches.
  return NumberedName(base, *n) == name;
}

// Merges n into the runs, joining a run ending at n-1 and one starting at n+1. For example {1->3,
// 5->6} with 4 becomes {1->6}. A run already covering n is left as it is.
void Insert(std::map<int, int>& runs, int n) {
  auto next = runs.upper_bound(n);
  int first = n, last = n;
  if (next != runs.begin()) {
    auto before = std::prev(next);
    if (before->second >= n) return;
    if (before->second == n - 1) {
      first = before->first;
      runs.erase(before);
    }
  }
  if (next != runs.end() && next->first == n + 1) {
    last = next->second;
    runs.erase(next);
  }
  runs[first] = last;
}

// Splits the run holding n: {1->6} without 4 becomes {1->3, 5->6}. An n in no run changes nothing.
void Erase(std::map<int, int>& runs, int n) {
  auto run = runs.upper_bound(n);
  if (run == runs.begin()) return;
  --run;
  int first = run->first, last = run->second;
  if (last < n) return;
  runs.erase(run);
  if (first < n) runs[first] = n - 1;
  if (n < last) runs[n + 1] = last;
}

}  // namespace

void SceneNames::Add(const std::string& name) {
  if (count_[name]++ > 0) return;
  std::string base = BaseOf(name);
  int n;
  if (Numbered(name, base, &n)) Insert(runs_[base], n);
}

void SceneNames::Remove(const std::string& name) {
  auto counted = count_.find(name);
  if (counted == count_.end() || --counted->second > 0) return;
  count_.erase(counted);
  std::string base = BaseOf(name);
  int n;
  auto runs = runs_.find(base);
  if (runs == runs_.end() || !Numbered(name, base, &n)) return;
  Erase(runs->second, n);
  if (runs->second.empty()) runs_.erase(runs);
}

std::string SceneNames::Unique(const std::string& wanted) const {
  if (!count_.count(wanted)) return wanted;
  std::string base = BaseOf(wanted);
  int n = 1;
  auto runs = runs_.find(base);
  if (runs != runs_.end()) {
    auto run = runs->second.upper_bound(1);
    // Only a run starting at 1 counts: {1->3, 5->6} gives 4, and {2->5} leaves n at 1.
    if (run != runs->second.begin() && (--run)->second >= 1) n = run->second + 1;
  }
  return NumberedName(base, n);
}
