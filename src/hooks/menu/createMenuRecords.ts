// Creating records that exist only on the page (bulk-uploaded rows, the
// copies of an import) as items of a cloud menu, all at once. The cloud
// takes no availability or highlight at creation and sets its defaults, so
// a record that differs from them has its two columns sent right after, to
// the created item found by the record's `temp_client_id`. The outcome
// names every record the cloud did not take, or took only in part, with the
// reason, so a summary never hides what was lost.
import { OfflineMenuService } from "../../services/offlineMenuService";
import type { MenuItemResponse } from "../../types/menu";
import { importCreateRequest } from "../../utils/menuSetItems";
import { errorText } from "../../utils/errorText";

export interface MenuRecordsCreation {
  /** How many records the cloud created. */
  created: number;
  /** How many it did not create. */
  refused: number;
  /** "{dish_name}: {what happened}", one per record refused or not kept whole, in record order. */
  notes: string[];
}

const NOT_CREATED = "Failed to create menu item";
const COLUMNS_NOT_FOUND = "the created item was not in the cloud's answer";

const availabilityOf = (item: Partial<MenuItemResponse>) =>
  (item.availability_status || "AVAILABLE").toUpperCase();
const highlightOf = (item: Partial<MenuItemResponse>) => item.highlight_status || "NORMAL";

interface Outcome {
  created: boolean;
  /** What to report of the record; null when it went in whole. */
  note: string | null;
}

const notKept = (record: MenuItemResponse, reason: string) =>
  `${record.dish_name}: added, but its availability and highlight were not kept: ${reason}`;

async function createOne(menuCategory: string, record: MenuItemResponse): Promise<Outcome> {
  const request = importCreateRequest(record);
  let menu;
  try {
    menu = await OfflineMenuService.createMenuItem(menuCategory, request);
  } catch (error) {
    return {
      created: false,
      note: `${record.dish_name}: ${errorText(error, NOT_CREATED, { nonEmpty: true })}`,
    };
  }
  const availability_status = availabilityOf(record);
  const highlight_status = highlightOf(record);
  const made = menu?.items?.find((item) => item.temp_client_id === request.temp_client_id);
  if (!made) {
    const defaults = availability_status === "AVAILABLE" && highlight_status === "NORMAL";
    return { created: true, note: defaults ? null : notKept(record, COLUMNS_NOT_FOUND) };
  }
  if (availabilityOf(made) === availability_status && highlightOf(made) === highlight_status) {
    return { created: true, note: null };
  }
  try {
    await OfflineMenuService.updateMenuItem(Number(made.id), {
      id: made.id,
      availability_status,
      highlight_status,
    });
    return { created: true, note: null };
  } catch (error) {
    return {
      created: true,
      note: notKept(record, errorText(error, "Failed to update menu item", { nonEmpty: true })),
    };
  }
}

export async function createMenuRecords(
  menuCategory: string,
  records: readonly MenuItemResponse[],
): Promise<MenuRecordsCreation> {
  const outcomes = await Promise.all(records.map((record) => createOne(menuCategory, record)));
  const created = outcomes.filter((o) => o.created).length;
  return {
    created,
    refused: records.length - created,
    notes: outcomes.flatMap((o) => (o.note ? [o.note] : [])),
  };
}

/** The summary line, then a blank line and the notes when there are any. */
export function withNotes(summary: string, notes: readonly string[]): string {
  return notes.length === 0 ? summary : `${summary}\n\n${notes.join("\n")}`;
}
