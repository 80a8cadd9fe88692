// The cloud back end's floor plan: read and replace the restaurant's whole
// table layout. No offline logic here: the offline table-layout service calls
// it while online and keeps the local copy and the queue.
//
// Requests go through the shared /api/v1 client; the session token goes along
// only when one is stored. Failures are logged by message and status and
// passed on unchanged; a 401 gets no treatment of its own.
import type { BackendLabel, BackendTable, TableLayoutResponse } from "../types/tableLayout";
import { createLogger } from "../utils/logger";
import { apiV1Client, reportedAndPassedOn } from "./cloudApiV1";

const log = createLogger("TableLayoutService");

// A 401 is an ordinary failure: the caller decides.
const layoutAPI = apiV1Client((error) => error);

const LAYOUT_PATH = "/table-layout/";

const logged = <T>(operation: string, run: () => Promise<T>): Promise<T> =>
  reportedAndPassedOn((message) => log.error(message), operation, run);

export function getTableLayout(): Promise<TableLayoutResponse> {
  return logged("Reading the table layout", () =>
    layoutAPI.send<TableLayoutResponse>("GET", LAYOUT_PATH),
  );
}

/** Replaces the cloud layout whole; lists not given are sent empty. */
export function updateTableLayout(
  tables: BackendTable[] = [],
  labels: BackendLabel[] = [],
): Promise<TableLayoutResponse> {
  return logged("Saving the table layout", () =>
    layoutAPI.send<TableLayoutResponse>("POST", LAYOUT_PATH, { tables, labels }),
  );
}

export const tableLayoutService = { getTableLayout, updateTableLayout };

export default tableLayoutService;
