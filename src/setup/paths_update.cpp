#include "setup/paths_update.h"

#include "base/utf8.h"
#include "selection/client_edition.h"
#include "selection/paths_file.h"
#include "selection/release.h"
#include "setup/dated_releases.h"
#include "text/patterns.h"
#include "text/trim.h"

#include <algorithm>
#include <map>
#include <optional>

namespace zandrel {
namespace {

std::optional<std::string_view> RowName(std::string_view Line) {
  std::optional<PathsRow> Row = SplitRow(Line);
  return Row ? std::optional(Row->Name) : std::nullopt;
}

// The trimmed value of a line that is a row.
std::string RowValue(std::string_view Line) { return std::string(Trim(SplitRow(Line)->Value)); }

// The first line naming Version, if any, as a view into Text.
std::optional<std::string_view> FirstRow(std::string_view Text, std::string_view Version,
                                         SameNameFunction *SameName) {
  LineReader Lines(Text);
  while (std::optional<std::string_view> Line = Lines.Next()) {
    std::optional<std::string_view> Name = RowName(*Line);
    if (Name && SameName(*Name, Version))
      return Line;
  }
  return std::nullopt;
}

// The ten digits of a date row's key.
std::optional<std::string_view> DateKey(std::string_view Line) {
  std::optional<DateRow> Row = MatchDateRow(Line);
  return Row ? std::optional(std::string_view(Row->Year.data(), 10)) : std::nullopt;
}

class Updater {
public:
  Updater(std::string_view AOld, const std::vector<FoundClient> &AClients,
          const ExistsFunction &AExists, SameNameFunction *ASameName, const ToFileFunction &AToFile,
          const RowEditionFunction &AEditionOf)
      : Old(AOld), Body(AOld.substr(0, AOld.find('\0'))), Clients(AClients), Exists(AExists),
        SameName(ASameName), ToFile(AToFile), EditionOf(AEditionOf) {
    for (const FoundClient &Client : Clients) {
      std::optional<std::string> Version = ToFile(Client.Version), Exe = ToFile(Client.Exe);
      Spelt.push_back(Version && Exe ? std::optional<FoundClient>({*Version, "", *Exe, Client.Of})
                                     : std::nullopt);
    }
  }

  PathsUpdate Run() {
    for (std::size_t I = 0; I < Clients.size(); ++I)
      PlaceClient(I);
    for (std::size_t I = 0; I < Clients.size(); ++I)
      if (IsFirstOfVersion(I, false))
        FillRelease(I);
    Result.Text = Assemble();
    Result.Changed = Result.Text != Old;
    return std::move(Result);
  }

private:
  // Whether no client before it is of its version (and, ByEdition, of its
  // edition or of one not known).
  bool IsFirstOfVersion(std::size_t Index, bool ByEdition = true) const {
    Edition Of = EditionOf ? Clients[Index].Of : Edition::Unknown;
    for (std::size_t I = 0; I < Index; ++I)
      if (SameName(Clients[I].Version, Clients[Index].Version) &&
          (!ByEdition || Of == Edition::Unknown || Clients[I].Of == Edition::Unknown ||
           Clients[I].Of == Of))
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
    if (std::optional<std::string_view> Key = DateRowKey(Clients[Index].Version))
      return PlaceDated(Index, *Key);
    std::optional<std::string_view> Row = FirstRow(Body, Client.Version, SameName);
    bool ByEdition = EditionOf && Client.Of != Edition::Unknown;
    // The other edition's client of the version came first: this row is
    // told apart.
    if (!Row && ByEdition && !IsFirstOfVersion(Index, false))
      return AddOfEdition(Index);
    if (!Row) {
      Added.push_back(Client.Version + "=" + Client.Exe + "\r\n");
      return Record(Index, RowAction::Added, Client.Version, "");
    }
    if (ByEdition)
      return PlaceByEdition(Index);
    PlaceInRow(Index, *Row, std::string(*RowName(*Row)));
  }

  // A client of a known edition: the row of its version whose client is of
  // its edition, else one naming a missing file or a client of no known
  // edition, else a row of its own.
  void PlaceByEdition(std::size_t Index) {
    const FoundClient &Client = *Spelt[Index];
    std::vector<std::string_view> Rows;
    LineReader Lines(Body);
    while (std::optional<std::string_view> Line = Lines.Next())
      if (std::optional<std::string_view> Name = RowName(*Line);
          Name && SameName(*Name, Client.Version))
        Rows.push_back(*Line);
    auto Place = [&](auto Fits) {
      for (std::string_view Row : Rows)
        if (std::string Value = RowValue(Row); !NewValues.count(Offset(Row)) && Fits(Value)) {
          PlaceInRow(Index, Row, std::string(*RowName(Row)));
          return true;
        }
      return false;
    };
    if (Place([&](const std::string &Value) {
          return Value == Client.Exe || (Exists(Value) && EditionOf(Value) == Client.Of);
        }) ||
        Place([&](const std::string &Value) { return !Exists(Value); }) ||
        Place([&](const std::string &Value) { return EditionOf(Value) == Edition::Unknown; }))
      return;
    AddOfEdition(Index);
  }

  // A row of the client's own at the end, under a comment naming its
  // edition.
  void AddOfEdition(std::size_t Index) {
    const FoundClient &Client = *Spelt[Index];
    std::string Comment = ToFile("# " + EditionName(Client.Of)).value_or("#");
    Added.push_back(Comment + "\r\n" + Client.Version + "=" + Client.Exe + "\r\n");
    Record(Index, RowAction::Added, Client.Version, "");
  }

  // The rules of a version row, for the row found under the client's name.
  void PlaceInRow(std::size_t Index, std::string_view Row, std::string Name) {
    const FoundClient &Client = *Spelt[Index];
    std::string Value = RowValue(Row);
    if (Value == Client.Exe)
      return Record(Index, RowAction::Unchanged, Name, Value);
    if (Exists(Value))
      return Record(Index, RowAction::Kept, Name, Value);
    NewValues[Offset(Row)] = {Row, Client.Exe};
    Record(Index, RowAction::Replaced, Name, "");
  }

  // A client whose replays carry no version: the first date row of its key,
  // else a new one before the first row of a later key (and the comments
  // right above that row), as the launcher takes the first later key.
  void PlaceDated(std::size_t Index, std::string_view Key) {
    std::string Row = std::string(Key) + "=" + Spelt[Index]->Exe + "\r\n";
    constexpr std::size_t NoComment = std::string_view::npos;
    std::size_t Comments = NoComment; // where the comment lines above this one start
    LineReader Lines(Body);
    while (std::optional<std::string_view> Line = Lines.Next()) {
      std::optional<std::string_view> LineKey = DateKey(*Line);
      if (LineKey && *LineKey == Key)
        return PlaceInRow(Index, *Line, std::string(Key));
      if (LineKey && *LineKey > Key) {
        if (Comments == NoComment)
          Inserted.push_back({Offset(*Line), std::string(Key), Row});
        else
          Inserted.push_back(
              {Comments, std::string(Key), "# " + Spelt[Index]->Version + "\r\n" + Row + "\r\n"});
        return Record(Index, RowAction::Added, std::string(Key), "");
      }
      if (Line->empty() || Line->front() != '#')
        Comments = NoComment;
      else if (Comments == NoComment)
        Comments = Offset(*Line);
    }
    AddedDated.emplace_back(std::string(Key), Row);
    Record(Index, RowAction::Added, std::string(Key), "");
  }

  void FillRelease(std::size_t Index) {
    if (!Spelt[Index])
      return;
    const FoundClient &Client = *Spelt[Index];
    LineReader Lines(Body);
    while (std::optional<std::string_view> Line = Lines.Next()) {
      std::optional<std::string_view> Name = RowName(*Line);
      // A name with blanks around it is no version a replay carries.
      if (!Name || Trim(*Name) != *Name || NewValues.count(Offset(*Line)) ||
          SameName(*Name, Client.Version) || !SameRelease(*Name, Client.Version) ||
          WasFound(*Name) || FirstRow(Body, *Name, SameName)->data() != Line->data())
        continue;
      std::string Value = RowValue(*Line);
      if (Value == Client.Exe || Exists(Value))
        continue;
      NewValues[Offset(*Line)] = {*Line, Client.Exe};
      Record(Index, RowAction::Filled, std::string(*Name), "");
    }
  }

  void Record(std::size_t Index, RowAction Action, std::string Name, std::string Value) {
    Result.Outcomes.push_back({Index, Action, std::move(Name), std::move(Value)});
  }

  std::string Assemble() {
    // Each change as a span of Body and its new text, in Body's order; rows
    // inserted at one place go in the order of their keys.
    struct Edit {
      std::size_t Start, End;
      std::string_view Key, Text;
    };
    std::vector<Edit> Edits;
    for (const auto &[Start, New] : NewValues)
      Edits.push_back(
          {Start + SplitRow(New.Line)->Name.size() + 1, Start + New.Line.size(), "", New.Value});
    for (const Insertion &Each : Inserted)
      Edits.push_back({Each.At, Each.At, Each.Key, Each.Text});
    std::sort(Edits.begin(), Edits.end(), [](const Edit &A, const Edit &B) {
      return A.Start != B.Start ? A.Start < B.Start : A.Key < B.Key;
    });
    std::sort(AddedDated.begin(), AddedDated.end());
    // Room for the whole text at once: a large file is never held twice over
    // while the text grows.
    std::size_t Size = Old.size() + 2;
    for (const Edit &Each : Edits)
      Size += Each.Text.size();
    for (const auto &[Key, Row] : AddedDated)
      Size += Row.size();
    for (const std::string &Row : Added)
      Size += Row.size();
    std::string Text;
    Text.reserve(Size);
    std::size_t Copied = 0;
    for (const Edit &Each : Edits) {
      Text.append(Body.substr(Copied, Each.Start - Copied));
      Text.append(Each.Text);
      Copied = Each.End;
    }
    Text.append(Body.substr(Copied));
    bool EndsLine = Text.empty() || Text == Utf8Mark || Text.back() == '\r' || Text.back() == '\n';
    if ((!Added.empty() || !AddedDated.empty()) && !EndsLine)
      Text.append("\r\n");
    for (const auto &[Key, Row] : AddedDated)
      Text.append(Row);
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
  const ToFileFunction &ToFile;
  const RowEditionFunction &EditionOf;
  // Where a line of Body starts.
  std::size_t Offset(std::string_view Line) const {
    return static_cast<std::size_t>(Line.data() - Body.data());
  }

  // The rows given a new value, by where their line starts: few, whatever
  // the file's size.
  struct NewValue {
    std::string_view Line;
    std::string Value;
  };
  std::map<std::size_t, NewValue> NewValues;
  // Date rows put before a line of Body, by where it starts, and their keys.
  struct Insertion {
    std::size_t At;
    std::string Key, Text;
  };
  std::vector<Insertion> Inserted;
  std::vector<std::pair<std::string, std::string>> AddedDated; // key, row: at the end
  std::vector<std::string> Added;
  PathsUpdate Result;
};

} // namespace

PathsUpdate UpdatePathsText(std::string_view Old, const std::vector<FoundClient> &Clients,
                            const ExistsFunction &Exists, SameNameFunction *SameName,
                            const ToFileFunction &ToFile, const RowEditionFunction &EditionOf) {
  return Updater(Old, Clients, Exists, SameName, ToFile, EditionOf).Run();
}

} // namespace zandrel
