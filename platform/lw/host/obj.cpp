// The mesh as Wavefront OBJ, so that outside tools can make and read it.
// Numbers are written with %.9g; selection flags are not part of the file.
#include <cstdio>
#include <sstream>
#include <string>

#include "lwhost.h"

namespace lwhost {

namespace {

std::string Where(const std::string& name, int line) { return name + ":" + std::to_string(line) + ": "; }

double ParseCoordinate(const std::string& word, const std::string& where) {
  double value = 0;
  if (!ParseDouble(word, &value)) throw HostError(where + "bad coordinate \"" + word + "\"");
  return value;
}

// A vertex reference: its first number, 1-based, or negative counting back
// from the last point read so far.
int ParseReference(const std::string& word, int pointCount, const std::string& where) {
  std::string number = word.substr(0, word.find('/'));
  int value = 0;
  if (!ParseInt(number, &value)) throw HostError(where + "bad vertex \"" + word + "\"");
  long index = value > 0 ? value - 1L : static_cast<long>(pointCount) + value;
  if (value == 0 || index < 0 || index >= pointCount) throw HostError(where + "vertex " + number + " does not exist");
  return static_cast<int>(index);
}

void ReadPoint(std::istringstream& words, Mesh& mesh, const std::string& where) {
  MeshPoint point;
  std::string word;
  for (int k = 0; k < 3; ++k) {
    if (!(words >> word)) throw HostError(where + "a point needs three coordinates");
    point.position[k] = ParseCoordinate(word, where);
  }
  mesh.points.push_back(point);
}

void ReadPolygon(std::istringstream& words, bool curve, const std::string& surface, Mesh& mesh,
                 const std::string& where) {
  MeshPolygon polygon;
  polygon.curve = curve;
  polygon.surface = surface;
  std::string word;
  while (words >> word) polygon.points.push_back(ParseReference(word, static_cast<int>(mesh.points.size()), where));
  if (polygon.points.empty()) throw HostError(where + "a polygon without points");
  mesh.polygons.push_back(polygon);
}

void WriteNumber(std::ostream& out, double value) {
  char text[32];
  std::snprintf(text, sizeof text, " %.9g", value);
  out << text;
}

}  // namespace

// Lines other than v, f, l and usemtl (texture vertices, normals, groups,
// comments) say nothing about points and polygons and are passed over.
Mesh ParseObj(std::istream& in, const std::string& name) {
  Mesh mesh;
  std::string surface = "Default";
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    std::istringstream words(line);
    std::string keyword;
    if (!(words >> keyword)) continue;
    std::string where = Where(name, number);
    if (keyword == "v")
      ReadPoint(words, mesh, where);
    else if (keyword == "f" || keyword == "l")
      ReadPolygon(words, keyword == "l", surface, mesh, where);
    else if (keyword == "usemtl" && !(words >> surface))
      throw HostError(where + "usemtl without a name");
  }
  return mesh;
}

void FormatObj(const Mesh& mesh, std::ostream& out) {
  for (const MeshPoint& point : mesh.points) {
    out << 'v';
    for (double coordinate : point.position) WriteNumber(out, coordinate);
    out << '\n';
  }
  std::string surface;
  for (const MeshPolygon& polygon : mesh.polygons) {
    if (polygon.surface != surface) {
      surface = polygon.surface;
      out << "usemtl " << surface << '\n';
    }
    out << (polygon.curve ? 'l' : 'f');
    for (int point : polygon.points) out << ' ' << point + 1;
    out << '\n';
  }
}

Mesh ReadObj(const std::string& path) {
  std::istringstream in(ReadInputFile(path));
  return ParseObj(in, path);
}

void WriteObj(const Mesh& mesh, const std::string& path) {
  std::ostringstream out;
  FormatObj(mesh, out);
  WriteOutputFile(path, out.str());
}

}  // namespace lwhost
