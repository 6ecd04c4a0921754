/*
 * Takes one desktop entry out of the text of a mimeapps.list in a single pass. WithoutDesktopEntry
 * follows which group each line is in and passes the values of the two groups' keys to
 * EntriesWithout. Its Changed flag and result decide whether a line is copied, rebuilt or dropped.
 */
#include "base/mime_apps.h"

#include <algorithm>

namespace zandrel {
namespace {

// The line's entries without this one, ';' after each as the list was
// written; empty when none is left.
std::string EntriesWithout(std::string_view List, std::string_view Entry, bool &Changed) {
  std::string Kept;
  bool EndsWithSeparator = !List.empty() && List.back() == ';';
  for (std::size_t Start = 0; Start < List.size();) {
    std::size_t End = std::min(List.find(';', Start), List.size());
    std::string_view Each = List.substr(Start, End - Start);
    if (Each == Entry)
      Changed = true;
    else if (!Each.empty())
      Kept.append(Kept.empty() ? "" : ";").append(Each);
    Start = End + 1;
  }
  // An emptied list gets no separator, since the caller drops the line only when the result is
  // empty.
  if (!Kept.empty() && EndsWithSeparator)
    Kept += ';';
  return Kept;
}

} // namespace

std::string WithoutDesktopEntry(std::string_view MimeApps, std::string_view Entry) {
  std::string Text;
  bool InGroup = false;
  for (std::size_t Start = 0; Start < MimeApps.size();) {
    std::size_t End = std::min(MimeApps.find('\n', Start), MimeApps.size());
    std::string_view Line = MimeApps.substr(Start, End - Start);
    // Empty for a last line without a line break, so none is added.
    std::string_view Ending = MimeApps.substr(End, End < MimeApps.size() ? 1 : 0);
    Start = End + 1;
    // A '\r' left on would spoil the comparison of group names and of the last entry.
    std::string_view Bare = Line.substr(0, Line.size() - (Line.ends_with('\r') ? 1 : 0));
    if (Bare.starts_with('[')) {
      InGroup = Bare == "[Default Applications]" || Bare == "[Added Associations]";
    } else if (std::size_t Equals = Bare.find('=');
               InGroup && !Bare.starts_with('#') && Equals != std::string_view::npos) {
      bool Changed = false;
      std::string Kept = EntriesWithout(Bare.substr(Equals + 1), Entry, Changed);
      // Without Changed, a key whose value was already empty would vanish too.
      if (Changed && Kept.empty())
        continue;
      if (Changed) {
        Text.append(Bare.substr(0, Equals + 1))
            .append(Kept)
            .append(Line.substr(Bare.size()))
            .append(Ending);
        continue;
      }
    }
    Text.append(Line).append(Ending);
  }
  return Text;
}

} // namespace zandrel
