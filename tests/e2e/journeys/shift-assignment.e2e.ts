// Shift assignment in the real window, in a UTC+05:30 zone, as the owner,
// against the run's fixture cloud back end. The page is opened from the staff
// board's context menu on Asha's card. Three nights of
// next month are chosen by clicks; the back end already holds a shift of the
// same employee overlapping the second, and answers each shift 300 ms late:
// the message box tells the partial save, and the three requests went one
// after the other. The staff service's upload, download and permission
// removal are then checked on the wire.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { connectCloud, type RecordedRequest, type RemoteCloud } from "../../fixtures/cloud.mjs";
import { Dashboard } from "../dashboard";
import { cloudHost, hookCaller, sentTo, startApp, waitFor, type App } from "../harness";
import { StaffBoard } from "../staffBoard";

const SHIFTS = "/api/v1/shifts/";

/** Next month's year and month (0–11) as the calendar in Asia/Kolkata has it now. */
function nextMonthInKolkata(): { year: number; month: number } {
  const parts = new Intl.DateTimeFormat("en-CA", {
    timeZone: "Asia/Kolkata",
    year: "numeric",
    month: "numeric",
  }).formatToParts(new Date());
  const year = Number(parts.find((p) => p.type === "year")?.value);
  const month = Number(parts.find((p) => p.type === "month")?.value); // 1–12
  return month === 12 ? { year: year + 1, month: 0 } : { year, month };
}

/** A UTC moment of next month as the ISO text the page sends. */
const utc = (year: number, month: number, day: number, hour: number, minute: number) =>
  new Date(Date.UTC(year, month, day, hour, minute)).toISOString();

describe("shift assignment in the window", () => {
  let app: App;
  let cloud: RemoteCloud;
  let board: StaffBoard;
  const inPage = hookCaller(() => app);
  const { year, month } = nextMonthInKolkata();
  const monthName = new Date(Date.UTC(year, month, 1)).toLocaleString("en-US", {
    month: "long",
    timeZone: "UTC",
  });

  beforeAll(async () => {
    cloud = connectCloud(cloudHost().cloudUrl);
    await cloud.reset();
    app = await startApp({ binary: cloudHost().binary, env: { TZ: "Asia/Kolkata" } });
    const dashboard = new Dashboard(app);
    board = new StaffBoard(app, dashboard);
    await dashboard.signIn("owner@quillmar.test", "owner-pass", "owner");
    await board.open("Asha Rao");
  });
  afterAll(async () => {
    await app?.stop();
  });

  const group = (label: string) => app.browser.$(`[role="group"][aria-label="${label}"]`);

  /** Sets a clock by clicks: the hour, the minute once the face has switched, the half of the day. */
  async function setClock(label: string, hour: string, period: "AM" | "PM") {
    await (await (await group(label)).$(`button=${hour}`)).click();
    const minuteZero = await (await group(label)).$("button=00");
    await waitFor(() => minuteZero.isExisting(), `the minute face of ${label}`);
    await minuteZero.click();
    await (await (await group(label)).$(`button=${period}`)).click();
  }

  async function alertText(): Promise<string> {
    let text = "";
    await waitFor(
      async () => {
        try {
          text = await app.browser.getAlertText();
          return true;
        } catch {
          return false;
        }
      },
      "the message box",
      15_000,
    );
    return text;
  }

  it("saves the nights that fit, one request at a time, and tells the counts", async () => {
    // Asha already works late on the 11th: the new night of the 11th overlaps it.
    const existing = await fetch(`${cloudHost().cloudUrl}${SHIFTS}`, {
      method: "POST",
      headers: { Authorization: "Bearer owner-token", "Content-Type": "application/json" },
      body: JSON.stringify({
        employee_id: 7,
        shift_type: "Hourly",
        start_datetime: utc(year, month, 11, 18, 0),
        end_datetime: utc(year, month, 11, 20, 0),
      }),
    });
    expect(existing.status).toBe(200);
    await cloud.addRule({ path: SHIFTS, method: "POST", delayMs: 300 });
    await cloud.clearRequests();

    await board.fromMenu("Asha Rao", "Assign / Modify Shift");
    const calendar = await group("Start Date");
    await calendar.waitForDisplayed({ timeout: 15_000 });
    const today = await calendar.$('button[aria-current="date"]');
    expect(await today.getAttribute("aria-pressed")).toBe("true");
    await today.click();
    expect(await today.getAttribute("aria-pressed")).toBe("false");

    await (await calendar.$('button[aria-label="Next month"]')).click();
    for (const day of [10, 11, 12]) {
      await (await calendar.$(`button[aria-label="${day} ${monthName} ${year}"]`)).click();
    }
    await setClock("Start Time", "10", "PM");
    await setClock("End Time", "6", "AM");
    expect(await (await group("Start Time")).$("output").getText()).toBe("10:00 PM");
    expect(await (await group("End Time")).$("output").getText()).toBe("6:00 AM");
    await (await app.browser.$("textarea")).setValue("Stock count");
    await (await app.browser.$("button=Save Shift")).click();

    expect(await alertText()).toBe("2 shift(s) saved, 1 failed. Please retry failed dates.");
    await app.browser.acceptAlert();
    // The page closes back to the board.
    await board.shown();
    expect(await (await group("Start Date")).isExisting()).toBe(false);

    const posts = (await cloud.requests()).filter(
      (r: RecordedRequest) => r.method === "POST" && r.path === SHIFTS,
    );
    expect(posts.map((r) => JSON.parse(r.body) as unknown)).toEqual(
      [10, 11, 12].map((day) => ({
        employee_id: 7,
        shift_type: "Full Day",
        start_datetime: utc(year, month, day, 16, 30),
        end_datetime: utc(year, month, day + 1, 0, 30),
        notes: "ROLE:Chef | Stock count",
      })),
    );
    const arrivals = posts.map((r) => Date.parse(r.receivedAt));
    expect(arrivals[1] - arrivals[0]).toBeGreaterThanOrEqual(300);
    expect(arrivals[2] - arrivals[1]).toBeGreaterThanOrEqual(300);
  }, 240_000); // each click waits on a busy machine's window

  it("uploads a binary document byte for byte, names it back and sends a removal's body", async () => {
    await cloud.clearRules();
    await cloud.clearRequests();
    const bytes = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0xff, 0x80, 0x22];
    const uploaded = await inPage(
      (h, b: number[]) =>
        h.staffService.uploadStaffDocument(
          7,
          new File([new Uint8Array(b)], 'aadhaar "front".png', { type: "image/png" }),
          "AADHAR",
        ),
      bytes,
    );
    expect(uploaded).toMatchObject({ success: true, data: { document_id: 1, file_size: 12 } });

    // Found by its path: the dashboard's own polls reach the cloud meanwhile.
    const [upload] = await sentTo(cloud, "POST", "/api/v1/staff/7/documents/upload");
    expect(upload.bodyIsBase64).toBe(true);
    const type = String(upload.headers["content-type"]);
    const boundary = /^multipart\/form-data; boundary=(----WebKitFormBoundary[a-z0-9]+)$/.exec(
      type,
    )?.[1];
    expect(boundary).toBeDefined();
    const expected = Buffer.concat([
      Buffer.from(
        `--${boundary}\r\nContent-Disposition: form-data; name="doc_type"\r\n\r\nAADHAR\r\n` +
          `--${boundary}\r\nContent-Disposition: form-data; name="file"; filename="aadhaar front.png"\r\n` +
          `Content-Type: image/png\r\n\r\n`,
      ),
      Buffer.from(bytes),
      Buffer.from(`\r\n--${boundary}--\r\n`),
    ]);
    expect(Buffer.from(upload.body, "base64").equals(expected)).toBe(true);

    const downloaded = await inPage(async (h) => {
      const d = await h.staffService.downloadStaffDocument(1);
      return {
        filename: d.filename,
        contentType: d.contentType,
        bytes: Array.from(new Uint8Array(await d.blob.arrayBuffer())),
      };
    });
    expect(downloaded).toEqual({ filename: "aadhaar front.png", contentType: "image/png", bytes });

    await inPage((h) => h.staffService.removePermissions(7, ["Menu"]));
    const removal = (await cloud.requests()).find((r) => r.method === "DELETE");
    expect(removal?.path).toBe("/api/v1/employees/7/permissions/");
    expect(JSON.parse(removal?.body ?? "null")).toEqual(["Menu"]);
  });
});
