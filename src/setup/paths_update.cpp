#include "setup/paths_update.h"

#include "base/utf8.h"
#include "selection/paths_file.h"
#include "selection/release.h"
#include "text/trim.h"

#include <optional>

namespace zandrel {
namespace {

std::optional<std::string_view> RowName(std::string_view Line) {
  std::optional<PathsRow> Row = SplitRow(Line);
  return Row ? std::optional(Row->Name) : std::nullopt;
}

// The trimmed value of a line that is a row.
std::string RowValue(std::string_view Line) { return std::string(Trim(SplitRow(Line)->Value)); }

// The index of the first line naming Version, if any.
std::optional<std::size_t> FirstRow(const std::vector<std::string_view> &Lines,
                                    std::string_view Version, SameNameFunction *SameName) {
  for (std::size_t I = 0; I < Lines.size(); ++I) {
    std::optional<std::string_view> Name = RowName(Lines[I]);
    if (Name && SameName(*Name, Version))
      return I;
  }
  return std::nullopt;
}

class Updater {
public:
  Updater(std::string_view AOld, const std::vector<FoundClient> &AClients,
          const ExistsFunction &AExists, SameNameFunction *ASameName, const ToFileFunction &ToFile)
      : Old(AOld), Body(AOld.substr(0, AOld.find('\0'))), Clients(AClients), Exists(AExists),
        SameName(ASameName), Lines(SplitLines(Body)), NewValues(Lines.size()) {
    for (const FoundClient &Client : Clients) {
      std::optional<std::string> Version = ToFile(Client.Version), Exe = ToFile(Client.Exe);
      Spelt.push_back(Version && Exe ? std::optional<FoundClient>({*Version, "", *Exe})
                                     : std::nullopt);
    }
  }

  PathsUpdate Run() {
    for (std::size_t I = 0; I < Clients.size(); ++I)
      PlaceClient(I);
    for (std::size_t I = 0; I < Clients.size(); ++I)
      if (IsFirstOfVersion(I))
        FillRelease(I);
    Result.Text = Assemble();
    Result.Changed = Result.Text != Old;
    return std::move(Result);
  }

private:
  bool IsFirstOfVersion(std::size_t Index) const {
    for (std::size_t I = 0; I < Index; ++I)
      if (SameName(Clients[I].Version, Clients[Index].Version))
        return false;
    return true;
  }

  bool WasFound(std::string_view Version) const {
    for (const FoundClient &Client : Clients)
      if (SameName(Client.Version, Version))
        return true;
    return false;
  }

  void PlaceClient(std::size_t Index) {
    if (!IsFirstOfVersion(Index))
      return Record(Index, RowAction::Duplicate, Clients[Index].Version, "");
    if (!Spelt[Index])
      return Record(Index, RowAction::Unwritable, Clients[Index].Version, "");
    const FoundClient &Client = *Spelt[Index];
    std::optional<std::size_t> Row = FirstRow(Lines, Client.Version, SameName);
    if (!Row) {
      Added.push_back(Client.Version + "=" + Client.Exe + "\r\n");
      return Record(Index, RowAction::Added, Client.Version, "");
    }
    std::string Name(*RowName(Lines[*Row]));
    std::string Value = RowValue(Lines[*Row]);
    if (Value == Client.Exe)
      return Record(Index, RowAction::Unchanged, Name, Value);
    if (Exists(Value))
      return Record(Index, RowAction::Kept, Name, Value);
    NewValues[*Row] = Client.Exe;
    Record(Index, RowAction::Replaced, Name, "");
  }

  void FillRelease(std::size_t Index) {
    if (!Spelt[Index])
      return;
    const FoundClient &Client = *Spelt[Index];
    for (std::size_t I = 0; I < Lines.size(); ++I) {
      std::optional<std::string_view> Name = RowName(Lines[I]);
      // A name with blanks around it is no version a replay carries.
      if (!Name || Trim(*Name) != *Name || NewValues[I] || SameName(*Name, Client.Version) ||
          !SameRelease(*Name, Client.Version) || WasFound(*Name) ||
          FirstRow(Lines, *Name, SameName) != I)
        continue;
      std::string Value = RowValue(Lines[I]);
      if (Value == Client.Exe || Exists(Value))
        continue;
      NewValues[I] = Client.Exe;
      Record(Index, RowAction::Filled, std::string(*Name), "");
    }
  }

  void Record(std::size_t Index, RowAction Action, std::string Name, std::string Value) {
    Result.Outcomes.push_back({Index, Action, std::move(Name), std::move(Value)});
  }

  std::string Assemble() const {
    std::string Text;
    std::size_t Copied = 0;
    for (std::size_t I = 0; I < Lines.size(); ++I) {
      if (!NewValues[I])
        continue;
      std::size_t Start = static_cast<std::size_t>(Lines[I].data() - Body.data());
      std::size_t ValueStart = Start + SplitRow(Lines[I])->Name.size() + 1;
      Text.append(Body.substr(Copied, ValueStart - Copied));
      Text.append(*NewValues[I]);
      Copied = Start + Lines[I].size();
    }
    Text.append(Body.substr(Copied));
    bool EndsLine = Text.empty() || Text == Utf8Mark || Text.back() == '\r' || Text.back() == '\n';
    if (!Added.empty() && !EndsLine)
      Text.append("\r\n");
    for (const std::string &Row : Added)
      Text.append(Row);
    Text.append(Old.substr(Body.size()));
    return Text;
  }

  std::string_view Old;
  std::string_view Body;
  const std::vector<FoundClient> &Clients;
  std::vector<std::optional<FoundClient>> Spelt; // each client as the file spells it
  const ExistsFunction &Exists;
  SameNameFunction *SameName;
  std::vector<std::string_view> Lines; // of Body, pointing into it
  std::vector<std::optional<std::string>> NewValues;
  std::vector<std::string> Added;
  PathsUpdate Result;
};

} // namespace

PathsUpdate UpdatePathsText(std::string_view Old, const std::vector<FoundClient> &Clients,
                            const ExistsFunction &Exists, SameNameFunction *SameName,
                            const ToFileFunction &ToFile) {
  return Updater(Old, Clients, Exists, SameName, ToFile).Run();
}

} // namespace zandrel
