// The main window's commands that take records out: as documents, and as files with their descriptions.
#pragma once

namespace orvane::client {

class RecordList;
class TFormMain;

void attachExports(TFormMain& main);

/// Before the files of the list's records go out: warns of an empty list, saves pending edits and fetches all rows.
/// Tells whether to go on.
bool prepareFileOutput(RecordList& records);

} // namespace orvane::client
