// The command-line host's plain-text scene: one statement a line, words
// separated by blanks, # starts a comment line; points are x,y,z.
//
//   shape NAME [closed] x,y,z x,y,z ...   a node holding one spline through
//                                         these points (corner knots,
//                                         straight segments)
//   object NAME MODULE [Name=value ...]   a node holding a new instance of
//                                         the object module's class with these
//                                         parameters (#INDEX=value by index)
//   move NAME x,y,z                       the node's world translation
//   transform NAME x,y,z x,y,z x,y,z x,y,z   its whole world transform (rows)
//   colour NAME 0xBBGGRR                  its wire colour
//   link CHILD PARENT                     CHILD becomes PARENT's last child,
//                                         keeping its world transform
//
// A word that is empty or holds a blank, a double quote or a line break
// (names, module paths, assignments) stands in double quotes, where \" is
// a double quote, \\ a backslash, \r and \n a carriage return and a line
// feed, and any other backslash itself. Saving writes every node this way (knots in the
// object's own space), then the links; what the format cannot say is
// written as a comment.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "interface.h"

class IParamBlock;
class Object;

class HOST3D_API SceneFile {
 public:
  // Adds the statements' nodes to ip's scene, which keeps the object modules
  // loaded. False with "NAME:LINE: what" in *error at the first statement
  // that fails. Module paths are taken as given (relative to the working
  // folder).
  bool Load(Interface& ip, const std::string& path, std::string* error);
  bool LoadText(Interface& ip, const std::string& text, const std::string& name, std::string* error);

  // The scene in this format.
  std::string Save(Interface& ip);

 private:
  bool Statement(Interface& ip, const std::vector<std::string>& words, std::string* error);
  bool MakeObjectNode(Interface& ip, const std::vector<std::string>& words, std::string* error);

  std::map<std::pair<DWORD, DWORD>, std::string> modulePaths_;  // class id -> module
};

// The word as a statement holds it: as it stands, or in double quotes with
// escapes when it needs them (a module path in a folder with blanks).
HOST3D_API std::string SceneWord(const std::string& word);

// Sets one entry of a block at time 0 from "Name=value" (the name the
// block's owner gives the entry) or "#INDEX=value", the value as the block
// stores it: an int, a float or x,y,z. False with a message otherwise.
HOST3D_API bool AssignParameter(IParamBlock* block, const std::string& assignment, std::string* error);

// The block of an object's parameters, or null.
HOST3D_API IParamBlock* ObjectParamBlock(Object* object);

// The scene's geometry in world space as Wavefront OBJ, every number %.9g:
// one group per node, splines as polylines (l), meshes as faces (f).
HOST3D_API std::string SceneObj(Interface& ip, SceneTime t);

// Every node, depth first, one line each:
// node NAME parent=PARENT|- colour=0xBBGGRR children=N
HOST3D_API std::string NodeListing(Interface& ip);
