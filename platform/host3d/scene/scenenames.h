// The names of a scene's nodes, kept up to date as nodes are named, join
// the scene and leave it, so that the host finds a free name without
// walking the scene: naming a node costs the same in a big scene as in a
// small one.
#pragma once

#include <map>
#include <string>
#include <unordered_map>

class SceneNames {
 public:
  void Add(const std::string& name);
  void Remove(const std::string& name);
  // wanted when no node has it; otherwise its base (wanted without its
  // trailing digits) with the smallest number from 1 up, written with two
  // digits at least, that no node has.
  std::string Unique(const std::string& wanted) const;

 private:
  std::unordered_map<std::string, int> count_;
  // The numbers in use after each base, as runs of consecutive numbers
  // (first -> last), so the smallest free one is found at once.
  std::unordered_map<std::string, std::map<int, int>> runs_;
};
