// LandXML in: CgPoints, and the lines and curves of every CoordGeom.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <string_view>
#include <utility>

#include <pugixml.hpp>

#include "convert/import.hpp"

namespace qv::convert {
namespace {

// An element's name without a namespace prefix.
std::string_view local_name(const pugi::xml_node& node) {
  std::string_view name = node.name();
  const auto colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

pugi::xml_node child(const pugi::xml_node& node, std::string_view name) {
  for (pugi::xml_node c : node.children())
    if (local_name(c) == name) return c;
  return {};
}

// Whitespace-separated numbers; nothing when one of them does not read or is no finite number.
std::optional<std::vector<double>> numbers(std::string_view text) {
  std::vector<double> values;
  std::size_t i = 0;
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (i < text.size()) {
    while (i < text.size() && blank(text[i]))
      ++i;
    if (i == text.size()) break;
    std::size_t j = i;
    while (j < text.size() && !blank(text[j]))
      ++j;
    double v = 0.0;
    const char* first = text.data() + i;
    const char* last = text.data() + j;
    if (*first == '+') ++first;
    const auto [end, ec] = std::from_chars(first, last, v);
    if (ec != std::errc() || end != last || !std::isfinite(v)) return std::nullopt;
    values.push_back(v);
    i = j;
  }
  return values;
}

std::optional<long> number_of(std::string_view name) {
  if (name.empty() || name.size() > 9) return std::nullopt;
  long v = 0;
  for (char c : name) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

class Reader {
 public:
  Reader(const std::string& bytes, const std::string& file) : bytes_(bytes), file_(file) {}

  SourceRead read() {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed =
        doc.load_buffer(bytes_.data(), bytes_.size(), pugi::parse_default, pugi::encoding_auto);
    if (!parsed) {
      fail(parsed.offset, std::string("the XML does not read: ") + parsed.description());
      return std::move(out_);
    }
    const pugi::xml_node root = doc.document_element();
    if (local_name(root) != "LandXML") {
      fail(-1, "not a LandXML file (its root is <" + std::string(root.name()) + ">)");
      return std::move(out_);
    }
    units(root);
    for (pugi::xml_node points : root.children())
      if (local_name(points) == "CgPoints" && !cg_points(points)) return std::move(out_);
    if (!geometry(root)) return std::move(out_);
    if (made_ > 0)
      out_.source.notes.push_back(std::to_string(made_) + (made_ == 1 ? " point" : " points") +
                                  " made for the ends of lines and curves that name no "
                                  "CgPoint");
    if (aliases_ > 0)
      out_.source.notes.push_back(std::to_string(aliases_) +
                                  " CgPoints that only refer to another left out");
    return std::move(out_);
  }

 private:
  std::string place(std::ptrdiff_t offset) const {
    if (offset < 0) return {};
    const auto end = bytes_.begin() + std::min<std::ptrdiff_t>(offset, bytes_.size());
    return "line " + std::to_string(1 + std::count(bytes_.begin(), end, '\n'));
  }
  std::string place(const pugi::xml_node& node) const { return place(node.offset_debug()); }

  void fail(std::ptrdiff_t offset, const std::string& why) {
    const std::string at = place(offset);
    out_.error = file_ + ": " + (at.empty() ? "" : at + ": ") + why;
  }
  bool fail(const pugi::xml_node& node, const std::string& why) {
    fail(node.offset_debug(), why);
    return false;
  }

  void units(const pugi::xml_node& root) {
    const pugi::xml_node u = child(root, "Units");
    if (!u) return;
    for (pugi::xml_node system : u.children()) {
      const std::string_view kind = local_name(system);
      if (kind != "Metric" && kind != "Imperial") continue;
      const std::string linear = system.attribute("linearUnit").value();
      out_.source.unit_name = linear;
      if (linear == "meter" || linear == "metre") {
        out_.source.unit = SourceUnit::Metre;
      } else if (linear == "USSurveyFoot" || linear == "US survey foot") {
        out_.source.unit = SourceUnit::SurveyFoot;
      } else if (linear == "foot" || linear == "feet") {
        // Earlier files of this suite said foot for its US survey feet.
        const bool ours =
            std::string_view(child(root, "Application").attribute("name").value()) == "QV-SURV";
        out_.source.unit = ours ? SourceUnit::SurveyFoot : SourceUnit::InternationalFoot;
      } else if (kind == "Metric") {
        out_.source.unit = SourceUnit::Metre;
        unit_refused_ = linear;
      } else {
        unit_refused_ = linear;
      }
      return;
    }
  }

  bool cg_points(const pugi::xml_node& points) {
    if (!unit_refused_.empty())
      return fail(points, "the linear unit \"" + unit_refused_ +
                              "\" is not one read here (meter, foot or USSurveyFoot)");
    for (pugi::xml_node p : points.children()) {
      if (local_name(p) != "CgPoint") continue;
      const std::string name = p.attribute("name").value();
      const std::string text = p.text().get();
      if (text.find_first_not_of(" \t\r\n") == std::string::npos && p.attribute("pntRef")) {
        ++aliases_;
        continue;
      }
      const auto v = numbers(text);
      if (!v || v->size() < 2 || v->size() > 3)
        return fail(p, "CgPoint " + name +
                           ": wants \"northing easting\" or \"northing easting elevation\"");
      SourcePoint sp;
      sp.number = number_of(name);
      sp.name = name;
      sp.northing = (*v)[0];
      sp.easting = (*v)[1];
      if (v->size() == 3) sp.elevation = (*v)[2];
      sp.description = p.attribute("desc").value();
      if (sp.description.empty()) sp.description = p.attribute("code").value();
      sp.place = place(p);
      if (!name.empty()) by_name_.emplace(name, static_cast<int>(out_.source.points.size()));
      by_position_.emplace(std::make_pair(sp.northing, sp.easting),
                           static_cast<int>(out_.source.points.size()));
      out_.source.points.push_back(std::move(sp));
    }
    return true;
  }

  // The point an element of a line or curve stands for: its pntRef, or its coordinates (a
  // point at them, or a new one); -1 for a pntRef that names no CgPoint.
  std::optional<int> end_point(const pugi::xml_node& parent, std::string_view name) {
    const pugi::xml_node e = child(parent, name);
    if (!e) {
      fail(parent, "<" + std::string(local_name(parent)) + "> has no <" + std::string(name) + ">");
      return std::nullopt;
    }
    if (const pugi::xml_attribute ref = e.attribute("pntRef")) {
      const auto it = by_name_.find(ref.value());
      if (it == by_name_.end()) return -1;
      return it->second;
    }
    const auto v = numbers(e.text().get());
    if (!v || v->size() < 2 || v->size() > 3) {
      fail(e, "<" + std::string(name) + "> wants a pntRef or \"northing easting\"");
      return std::nullopt;
    }
    const auto key = std::make_pair((*v)[0], (*v)[1]);
    if (const auto it = by_position_.find(key); it != by_position_.end()) return it->second;
    SourcePoint sp;
    sp.northing = key.first;
    sp.easting = key.second;
    if (v->size() == 3) sp.elevation = (*v)[2];
    sp.place = place(e);
    const int index = static_cast<int>(out_.source.points.size());
    out_.source.points.push_back(std::move(sp));
    by_position_.emplace(key, index);
    ++made_;
    return index;
  }

  bool coord_geom(const pugi::xml_node& geom) {
    SourceLine run;
    auto flush = [&] {
      if (run.points.size() >= 2) out_.source.lines.push_back(run);
      run = {};
    };
    for (pugi::xml_node e : geom.children()) {
      const std::string_view kind = local_name(e);
      if (kind == "Line") {
        const auto a = end_point(e, "Start");
        if (!a) return false;
        const auto b = end_point(e, "End");
        if (!b) return false;
        if (run.points.empty() || run.points.back() != *a || *a < 0) {
          flush();
          run.place = place(e);
          run.points.push_back(*a);
        }
        run.points.push_back(*b);
      } else if (kind == "Curve") {
        flush();
        const auto a = end_point(e, "Start");
        if (!a) return false;
        const auto c = end_point(e, "Center");
        if (!c) return false;
        const auto b = end_point(e, "End");
        if (!b) return false;
        SourceCurve curve{*a, *c, *b, std::nullopt, place(e)};
        const std::string rot = e.attribute("rot").value();
        if (rot == "ccw") curve.left = true;
        if (rot == "cw") curve.left = false;
        out_.source.curves.push_back(curve);
      } else if (kind == "IrregularLine" || kind == "Spiral") {
        flush();
        ++skipped_elements_;
      }
    }
    flush();
    return true;
  }

  bool geometry(const pugi::xml_node& node, int depth = 0) {
    // Deeper than any LandXML nests its CoordGeoms: not looked into.
    if (depth > 32) return true;
    for (pugi::xml_node c : node.children()) {
      if (local_name(c) == "CoordGeom") {
        if (!unit_refused_.empty())
          return fail(c, "the linear unit \"" + unit_refused_ + "\" is not one read here");
        if (!coord_geom(c)) return false;
      } else if (c.type() == pugi::node_element && !geometry(c, depth + 1)) {
        return false;
      }
    }
    if (node.parent().type() == pugi::node_document && skipped_elements_ > 0)
      out_.source.notes.push_back(std::to_string(skipped_elements_) +
                                  " spirals and irregular lines left out; a job has no place "
                                  "for them");
    return true;
  }

  const std::string& bytes_;
  const std::string& file_;
  SourceRead out_;
  std::map<std::string, int> by_name_;
  std::map<std::pair<double, double>, int> by_position_;
  std::string unit_refused_;
  int made_ = 0;
  int aliases_ = 0;
  int skipped_elements_ = 0;
};

}  // namespace

SourceRead read_landxml(const std::string& bytes, const std::string& file) {
  return Reader(bytes, file).read();
}

}  // namespace qv::convert
