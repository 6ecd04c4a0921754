/*
 * Checks that WithoutDesktopEntry removes one desktop file's name from the text of a MIME
 * associations list and keeps all else byte for byte.
 */
#include "base/mime_apps.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

TEST(WithoutDesktopEntry, TakesTheEntryOutOfItsGroupsAndLeavesTheRest) {
  struct Case {
    std::string_view Before, After;
  };
  // A line whose only entry goes is dropped whole, but its group header stays. Line ends survive
  // as they were, be they CR LF or a missing last newline. Names must match in full, so
  // zandrel.desktop.old is kept.
  const Case Cases[] = {
      // As xdg-mime writes it.
      {"\n[Default Applications]\napplication/x-wot-replay=zandrel.desktop\n",
       "\n[Default Applications]\n"},
      {"[Added Associations]\r\na/b=x.desktop;zandrel.desktop;y.desktop;\r\n",
       "[Added Associations]\r\na/b=x.desktop;y.desktop;\r\n"},
      {"[Default Applications]\na/b=zandrel.desktop;x.desktop",
       "[Default Applications]\na/b=x.desktop"},
      // Other groups, other names, comments and odd lines stay.
      {"[Removed Associations]\na/b=zandrel.desktop;\n",
       "[Removed Associations]\na/b=zandrel.desktop;\n"},
      {"[Default Applications]\n# a/b=zandrel.desktop\na/b=zandrel.desktop.old\nodd\n",
       "[Default Applications]\n# a/b=zandrel.desktop\na/b=zandrel.desktop.old\nodd\n"},
      {"", ""},
  };
  for (const Case &Each : Cases) {
    SCOPED_TRACE(std::string(Each.Before));
    EXPECT_EQ(WithoutDesktopEntry(Each.Before, "zandrel.desktop"), Each.After);
  }
}

} // namespace
} // namespace zandrel
