/*
 * An unset folder stays nullopt in HomeFolders; DataFolder applies its fallback at each call, and
 * without HOME that fallback is /.local/share.
 */
#include "installs/install_kind.h"

#include "platform/dirs.h"

namespace zandrel {

HomeFolders HomeFolders::OfEnvironment() {
  return {platform::GetEnvironment("HOME"), platform::GetEnvironment("WINEPREFIX"),
          platform::XdgFolder("XDG_DATA_HOME"), platform::XdgFolder("XDG_CONFIG_HOME")};
}

std::string HomeFolders::DataFolder() const {
  return DataHome.value_or(Home.value_or("") + "/.local/share");
}

} // namespace zandrel
