#include "core/bar.hpp"

#include <stdexcept>

#include "core/screen.hpp"

namespace qv::core {

Bar::Bar(const std::vector<std::vector<BarPlace>>& programs) {
  std::size_t width = 0;
  for (std::size_t p = 0; p < programs.size(); ++p) {
    for (const BarPlace& place : programs[p]) {
      const std::size_t capital = place.title.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
      if (capital == std::string_view::npos)
        throw std::logic_error("the menu title \"" + std::string(place.title) +
                               "\" has no capital letter to open it");
      const char letter = place.title[capital];
      for (const BarMenu& m : menus_)
        if (m.letter == letter || m.id == place.id)
          throw std::logic_error("the menus \"" + std::string(m.title) + "\" and \"" +
                                 std::string(place.title) + "\" share a letter or a place");
      menus_.push_back({place.id, letter, place.title, ProgramId{p}, 0});
      width += place.title.size();
    }
  }
  if (width > static_cast<std::size_t>(kCols))
    throw std::logic_error("the menu titles are wider than the bar");
  text_.assign(static_cast<std::size_t>(kCols) - width, ' ');
  for (BarMenu& m : menus_) {
    m.col = static_cast<int>(text_.size()) + 1;
    text_ += m.title;
  }
}

const BarMenu& Bar::menu(MenuId id) const {
  for (const BarMenu& m : menus_)
    if (m.id == id) return m;
  throw std::logic_error("no menu " + std::to_string(static_cast<int>(id)) + " on the bar");
}

const BarMenu* Bar::opened_by(char letter) const {
  for (const BarMenu& m : menus_)
    if (m.letter == letter) return &m;
  return nullptr;
}

std::string Bar::letters() const {
  std::string s;
  for (const BarMenu& m : menus_)
    s += m.letter;
  return s;
}

}  // namespace qv::core
