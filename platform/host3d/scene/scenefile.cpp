/*
 * Reads and writes a line-based scene text, and also writes OBJ-style vertex, line and face
 * records and a plain node listing. LoadText splits each line into words, skips blank lines and
 * those whose first word starts with #, and passes the words to Statement, which creates shape or
 * plugin object nodes or sets a named node's transform, colour or parent; the first failing line
 * stops loading with a name:line: message. Save walks the nodes and writes each node's creating
 * statement followed by its transform and colour, and puts the link statements last so both nodes
 * exist when a link is read. MakeObjectNode records each plugin class's module path in
 * modulePaths_, and Save writes an object statement only for a class this SceneFile loaded.
 */
#include "scenefile.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "hostfiles.h"
#include "inode.h"
#include "plugapi.h"
#include "scenewalk.h"
#include "splshape.h"

namespace {

// The character a backslash names inside a quoted word, or 0 when the
// backslash stands for itself.
char Escaped(char c) {
  switch (c) {
    case '"':
    case '\\':
      return c;
    case 'r':
      return '\r';
    case 'n':
      return '\n';
    default:
      return 0;
  }
}

// A word in double quotes from line[i], the opening quote; i ends past the
// closing one (or at the line's end).
std::string QuotedWord(const std::string& line, size_t& i) {
  std::string word;
  for (++i; i < line.size() && line[i] != '"'; ++i) {
    // A backslash before any other character keeps both characters, so \t inside quotes stays a
    // backslash followed by t.
    char escaped = line[i] == '\\' && i + 1 < line.size() ? Escaped(line[i + 1]) : 0;
    if (escaped) ++i;
    word += escaped ? escaped : line[i];
  }
  // Steps past the closing quote; if the quote is missing, i ends one past the line's end, which
  // still stops the loop in SplitWords.
  ++i;
  return word;
}

// Words separated by blanks; a word in double quotes may hold blanks, and
// backslash escapes there.
std::vector<std::string> SplitWords(const std::string& line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    // Line feeds never reach here, because getline removes them.
    if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
      ++i;
      continue;
    }
    if (line[i] == '"') {
      words.push_back(QuotedWord(line, i));
      continue;
    }
    // An unquoted word runs to the next blank, so a quote inside it is kept as part of the word.
    size_t end = line.find_first_of(" \t\r", i);
    if (end == std::string::npos) end = line.size();
    words.push_back(line.substr(i, end - i));
    i = end;
  }
  return words;
}

bool ParseFloat(const std::string& text, float* value) {
  if (text.empty()) return false;
  char* end = nullptr;
  *value = std::strtof(text.c_str(), &end);
  // Trailing text is refused, and so is any value that is not finite; 1e50 overflows to infinity
  // and fails.
  return *end == '\0' && std::isfinite(*value);
}

bool ParsePoint(const std::string& text, Point3* point) {
  std::vector<std::string> parts;
  std::stringstream stream(text);
  std::string part;
  while (std::getline(stream, part, ',')) parts.push_back(part);
  return parts.size() == 3 && ParseFloat(parts[0], &point->x) && ParseFloat(parts[1], &point->y) &&
         ParseFloat(parts[2], &point->z);
}

bool ParseInt(const std::string& text, int* value, int base = 10) {
  if (text.empty()) return false;
  char* end = nullptr;
  long parsed = std::strtol(text.c_str(), &end, base);
  // long can be wider than int, so the value is range checked before narrowing.
  if (*end != '\0' || parsed < INT32_MIN || parsed > INT32_MAX) return false;
  *value = int(parsed);
  return true;
}

std::string Number(float value) {
  char text[32];
  // Nine significant digits are enough for a float to read back to the same value.
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}

std::string PointText(const Point3& p) { return Number(p.x) + "," + Number(p.y) + "," + Number(p.z); }

// Always returns false, so a caller can report an error and fail in one return statement.
bool Fail(std::string* error, const std::string& what) {
  *error = what;
  return false;
}

INode* NamedNode(Interface& ip, const std::string& name, std::string* error) {
  INode* node = ip.GetINodeByName(name.c_str());
  if (!node) *error = "no node named " + name;
  return node;
}

bool MakeShapeNode(Interface& ip, const std::vector<std::string>& words, std::string* error) {
  if (words.size() < 2) return Fail(error, "shape needs a name");
  // The words are shape, the name, an optional closed, and then one x,y,z word per knot; a shape
  // with no points gives an empty spline.
  size_t first = 2;
  bool closed = words.size() > 2 && words[2] == "closed";
  if (closed) ++first;
  auto* shape = new SplineShape;
  Spline3D* spline = shape->shapeData.NewSpline();
  for (size_t i = first; i < words.size(); ++i) {
    Point3 p;
    if (!ParsePoint(words[i], &p)) {
      // The shape is not yet owned by a node, so it is deleted here rather than left behind.
      shape->DeleteThis();
      return Fail(error, "\"" + words[i] + "\" is not a point x,y,z");
    }
    spline->AddKnot(SplineKnot(KTYPE_CORNER, LTYPE_LINE, p, Point3(), Point3()));
  }
  spline->SetClosed(closed ? 1 : 0);
  ip.NewNodeForObject(shape)->AssignName(words[1].c_str());
  return true;
}

// The caller has already checked for six words, so the rows are words 2 to 5, with row 3 holding
// the translation.
bool ParseRows(const std::vector<std::string>& words, Matrix3* tm) {
  for (int row = 0; row < 4; ++row) {
    Point3 p;
    if (!ParsePoint(words[2 + row], &p)) return false;
    tm->SetRow(row, p);
  }
  return true;
}

// The statements of one node, knots in the object's own space.
std::string NodeStatements(INode* node, const std::string& objectStatement) {
  std::string name = SceneWord(node->GetName());
  std::string text = objectStatement;
  Matrix3 tm = node->NodeTransform(0);
  Matrix3 translation;
  translation.SetTrans(tm.GetTrans());
  // When the first three rows are the identity, the shorter move statement is enough to rebuild
  // the transform.
  if (tm == translation)
    text += "move " + name + " " + PointText(tm.GetTrans()) + "\n";
  else
    text += "transform " + name + " " + PointText(tm.GetRow(0)) + " " + PointText(tm.GetRow(1)) + " " +
            PointText(tm.GetRow(2)) + " " + PointText(tm.GetRow(3)) + "\n";
  char colour[32];
  // Writes the low 24 bits as six hex digits, the same form the colour statement reads back.
  std::snprintf(colour, sizeof colour, "0x%06X", unsigned(node->GetWireColor()));
  return text + "colour " + name + " " + colour + "\n";
}

// A shape of one spline of corner knots and straight segments, or "".
std::string ShapeStatement(INode* node) {
  auto* shape = dynamic_cast<SplineShape*>(node->WorldStateAt(0).obj);
  // More than one spline, or none, cannot be expressed by a shape statement.
  if (!shape || shape->shapeData.SplineCount() != 1) return "";
  const Spline3D* spline = shape->shapeData.GetSpline(0);
  std::string text = "shape " + SceneWord(node->GetName()) + (spline->Closed() ? " closed" : "");
  for (int i = 0; i < spline->KnotCount(); ++i) {
    SplineKnot knot = spline->GetKnot(i);
    // Corner knots keep their handles on the point: every segment is straight.
    if (knot.Ktype() != KTYPE_CORNER) return "";
    text += " " + PointText(knot.Knot());
  }
  return text + "\n";
}

std::string ParameterText(IParamBlock* block, int i) {
  Interval valid = AlwaysValid;
  std::string name = block->GetParamName(i).data();
  // An unnamed parameter is written as #index, which AssignParameter reads back by index.
  std::string text = name.empty() ? "#" + std::to_string(i) : name;
  switch (block->GetParameterType(i)) {
    case ParamInt: {
      int value = 0;
      block->ReadValue(i, 0, value, valid);
      return text + "=" + std::to_string(value);
    }
    case ParamFloat: {
      float value = 0.0f;
      block->ReadValue(i, 0, value, valid);
      return text + "=" + Number(value);
    }
    // Any type other than int or float is written as a point.
    default: {
      Point3 value;
      block->ReadValue(i, 0, value, valid);
      return text + "=" + PointText(value);
    }
  }
}

}  // namespace

// Quoted, with escapes, when the word is empty or holds a blank, a quote or
// a line break, so that SplitWords reads it back whole.
std::string SceneWord(const std::string& word) {
  // For example, "my node" is written with quotes around it and an empty name as two quotes; a
  // word containing a backslash but no blank stays unquoted, because an unquoted word keeps its
  // backslashes.
  if (!word.empty() && word.find_first_of(" \t\r\n\"") == std::string::npos) return word;
  std::string text = "\"";
  for (char c : word) {
    if (c == '"' || c == '\\') text += '\\';
    text += c == '\r' ? std::string("\\r") : c == '\n' ? std::string("\\n") : std::string(1, c);
  }
  return text + "\"";
}

bool SceneFile::Load(Interface& ip, const std::string& path, std::string* error) {
  std::string text;
  return hostfiles::ReadInput(path, &text, error) && LoadText(ip, text, path, error);
}

bool SceneFile::LoadText(Interface& ip, const std::string& text, const std::string& name, std::string* error) {
  std::stringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    std::vector<std::string> words = SplitWords(line);
    if (words.empty() || words[0][0] == '#') continue;
    std::string what;
    if (!Statement(ip, words, &what)) return Fail(error, name + ":" + std::to_string(number) + ": " + what);
  }
  return true;
}

bool SceneFile::Statement(Interface& ip, const std::vector<std::string>& words, std::string* error) {
  const std::string& kind = words[0];
  if (kind == "shape") return MakeShapeNode(ip, words, error);
  if (kind == "object") return MakeObjectNode(ip, words, error);
  if (kind == "move" || kind == "transform" || kind == "colour") {
    // The counts include the statement word: move or colour, a name and one value make 3, and
    // transform, a name and four rows make 6.
    size_t count = kind == "transform" ? 6 : 3;
    if (words.size() != count) return Fail(error, kind + " needs " + std::to_string(count - 1) + " words");
    INode* node = NamedNode(ip, words[1], error);
    if (!node) return false;
    if (kind == "colour") {
      int colour = 0;
      // strtol in base 16 accepts the 0x prefix itself; a value above INT32_MAX, such as
      // 0xFFFFFFFF, is refused, and what passes is masked to 24 bits.
      if (words[2].compare(0, 2, "0x") != 0 || !ParseInt(words[2], &colour, 16))
        return Fail(error, "\"" + words[2] + "\" is not a colour 0xBBGGRR");
      node->SetWireframeColor(DWORD(colour) & 0x00FFFFFF);
      return true;
    }
    // Starting from the current transform lets move replace only the translation while keeping
    // rotation and scale.
    Matrix3 tm = node->NodeTransform(0);
    Point3 p;
    if (kind == "move" && !ParsePoint(words[2], &p)) return Fail(error, "\"" + words[2] + "\" is not a point x,y,z");
    if (kind == "move") tm.SetTrans(p);
    if (kind == "transform" && !ParseRows(words, &tm)) return Fail(error, "transform needs four rows x,y,z");
    node->SetTransform(0, tm);
    return true;
  }
  if (kind == "link") {
    if (words.size() != 3) return Fail(error, "link needs a child and a parent");
    INode* child = NamedNode(ip, words[1], error);
    // The parent is looked up only when the child was found, so the error names the first missing
    // node.
    INode* parent = child ? NamedNode(ip, words[2], error) : nullptr;
    if (!parent) return false;
    parent->LinkChild(child, 1);
    // LinkChild gives no result, so a refused link, such as one that would make a loop, shows up
    // only as an unchanged parent.
    if (child->GetParentNode() != parent) return Fail(error, words[1] + " cannot become a child of its descendant");
    return true;
  }
  return Fail(error, "unknown statement \"" + kind + "\"");
}

bool SceneFile::MakeObjectNode(Interface& ip, const std::vector<std::string>& words, std::string* error) {
  if (words.size() < 3) return Fail(error, "object needs a name and a module");
  std::string loadError;
  std::unique_ptr<PluginModule> module = PluginModule::Load(words[2], &loadError);
  if (!module) return Fail(error, loadError);
  // Only the module's first class descriptor is used.
  PluginClassDescriptor* descriptor = module->ClassDesc(0);
  Animatable* instance = descriptor ? static_cast<Animatable*>(descriptor->NewInstance(FALSE)) : nullptr;
  auto* object = dynamic_cast<Object*>(instance);
  if (!object || descriptor->SuperClassID() != GeometryClass) {
    if (instance) instance->DeleteThis();
    return Fail(error, words[2] + " makes no object");
  }
  IParamBlock* block = ObjectParamBlock(object);
  // Parameters are set in order, and the first one that fails deletes the object before any node
  // is made.
  for (size_t i = 3; i < words.size(); ++i)
    if (!block || !AssignParameter(block, words[i], error)) {
      if (!block) *error = "the object has no parameters";
      object->DeleteThis();
      return false;
    }
  // Keyed by both parts of the class ID; loading the same class again overwrites the stored path.
  modulePaths_[{descriptor->ClassID().PartA(), descriptor->ClassID().PartB()}] = words[2];
  // The host takes over the module, which stays with it after this statement returns.
  ip.KeepModule(std::move(module));
  ip.NewNodeForObject(object)->AssignName(words[1].c_str());
  return true;
}

std::string SceneFile::Save(Interface& ip) {
  std::string text;
  std::string links;
  ForEachNode(ip.GetRootNode(), [&](INode* node) {
    std::string statement = ShapeStatement(node);
    // An object statement replaces any shape statement when its class has a recorded module path.
    if (Object* object = node->ReferencedObject()) {
      auto found = modulePaths_.find({object->ClassID().PartA(), object->ClassID().PartB()});
      if (found != modulePaths_.end()) {
        IParamBlock* block = ObjectParamBlock(object);
        statement = "object " + SceneWord(node->GetName()) + " " + SceneWord(found->second);
        for (int i = 0; block && i < block->NumParams(); ++i) statement += " " + SceneWord(ParameterText(block, i));
        statement += "\n";
      }
    }
    if (statement.empty()) {
      text += "# " + SceneWord(node->GetName()) + ": its object cannot be written in this format\n";
      return;
    }
    text += NodeStatements(node, statement);
    // Nodes directly under the root need no link statement.
    if (!node->GetParentNode()->IsRootNode())
      links += "link " + SceneWord(node->GetName()) + " " + SceneWord(node->GetParentNode()->GetName()) + "\n";
  });
  return text + links;
}

IParamBlock* ObjectParamBlock(Object* object) {
  IParamArray* params = object->GetParamBlock();
  return dynamic_cast<IParamBlock*>(params);
}

bool AssignParameter(IParamBlock* block, const std::string& assignment, std::string* error) {
  size_t equals = assignment.find('=');
  if (equals == std::string::npos) return Fail(error, "\"" + assignment + "\" is not Name=value");
  std::string name = assignment.substr(0, equals);
  std::string value = assignment.substr(equals + 1);
  int index = -1;
  // A lone # is at most one character long, so it is looked up as a name.
  if (name.size() > 1 && name[0] == '#') {
    if (!ParseInt(name.substr(1), &index) || index < 0 || index >= block->NumParams())
      return Fail(error, "no parameter " + name);
  } else {
    // The loop stops at the first parameter whose name matches.
    for (int i = 0; i < block->NumParams() && index < 0; ++i)
      if (name == block->GetParamName(i).data()) index = i;
    if (index < 0) return Fail(error, "no parameter named " + name);
  }
  bool stored = false;
  switch (block->GetParameterType(index)) {
    case ParamInt: {
      int number = 0;
      stored = ParseInt(value, &number) && block->PutValue(index, 0, number);
      break;
    }
    case ParamFloat: {
      float number = 0.0f;
      stored = ParseFloat(value, &number) && block->PutValue(index, 0, number);
      break;
    }
    default: {
      Point3 point;
      stored = ParsePoint(value, &point) && block->PutValue(index, 0, point);
    }
  }
  // Reached with stored false either when the value does not parse as the parameter's type or when
  // PutValue refuses it.
  return stored || Fail(error, "\"" + value + "\" does not fit parameter " + name);
}

// OBJ indices start at 1 and keep counting across nodes, so vertexBase is the index of the next
// vertex written. Names after o are written as they are, unquoted.
std::string SceneObj(Interface& ip, SceneTime t) {
  std::string text;
  int vertexBase = 1;
  ForEachNode(ip.GetRootNode(), [&](INode* node) {
    text += "o " + std::string(node->GetName()) + "\n";
    Matrix3 tm = node->ObjectTransform(t);
    Object* object = node->WorldStateAt(t).obj;
    if (auto* shape = dynamic_cast<SplineShape*>(object)) {
      for (const Spline3D* spline : shape->shapeData.splines) {
        for (int i = 0; i < spline->KnotCount(); ++i) {
          // Knots are moved by ObjectTransform, so the output is in world space.
          Point3 p = spline->GetKnotPoint(i) * tm;
          text += "v " + Number(p.x) + " " + Number(p.y) + " " + Number(p.z) + "\n";
        }
        // A spline with a single knot writes its vertex but no line record.
        if (spline->KnotCount() >= 2) {
          text += "l";
          for (int i = 0; i < spline->KnotCount(); ++i) text += " " + std::to_string(vertexBase + i);
          // Repeating the first index closes the loop; for example, three knots starting at 1 give
          // l 1 2 3 1.
          if (spline->Closed()) text += " " + std::to_string(vertexBase);
          text += "\n";
        }
        vertexBase += spline->KnotCount();
      }
    } else if (auto* simple = dynamic_cast<SimpleObject*>(object)) {
      const Mesh& mesh = simple->GetMesh(t);
      for (const Point3& v : mesh.verts) {
        Point3 p = v * tm;
        text += "v " + Number(p.x) + " " + Number(p.y) + " " + Number(p.z) + "\n";
      }
      for (const Face& face : mesh.faces)
        text += "f " + std::to_string(vertexBase + int(face.v[0])) + " " + std::to_string(vertexBase + int(face.v[1])) +
                " " + std::to_string(vertexBase + int(face.v[2])) + "\n";
      vertexBase += mesh.getNumVerts();
    }
  });
  return text;
}

std::string NodeListing(Interface& ip) {
  std::string text;
  ForEachNode(ip.GetRootNode(), [&](INode* node) {
    INode* parent = node->GetParentNode();
    char line[64];
    std::snprintf(line, sizeof line, " colour=0x%06X children=%d\n", unsigned(node->GetWireColor()),
                  node->ChildCount());
    // Children of the root show - as their parent.
    text +=
        std::string("node ") + node->GetName() + " parent=" + (parent->IsRootNode() ? "-" : parent->GetName()) + line;
  });
  return text;
}
