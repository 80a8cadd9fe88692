// The staff details form and the employee documents page in the real window,
// as the owner, against the run's fixture cloud back end, reached from the
// staff board: Add Staff for the form, and the added member's details (behind
// the staff PIN) for the documents. The host runs
// with GTK_USE_PORTAL=1, so its save dialog is the run's fake desktop portal,
// which records what was proposed and saves as proposed or cancels. Files
// reach the page's hidden file fields through WebDriver.
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { connectCloud, type RecordedRequest, type RemoteCloud } from "../../fixtures/cloud.mjs";
import { Dashboard } from "../dashboard";
import { cloudHost, hookCaller, startApp, waitFor, type App } from "../harness";
import { StaffBoard } from "../staffBoard";

/** A one-page PDF with a line of text, its cross-reference table right. */
function samplePdf(text: string): Buffer {
  const stream = `BT /F1 24 Tf 72 720 Td (${text}) Tj ET`;
  const objects = [
    "<< /Type /Catalog /Pages 2 0 R >>",
    "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
    "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
    `<< /Length ${stream.length} >>\nstream\n${stream}\nendstream`,
    "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
  ];
  let pdf = "%PDF-1.4\n";
  const offsets = objects.map((body, index) => {
    const offset = pdf.length;
    pdf += `${index + 1} 0 obj\n${body}\nendobj\n`;
    return offset;
  });
  const xref = pdf.length;
  pdf += `xref\n0 ${objects.length + 1}\n0000000000 65535 f \n`;
  pdf += offsets.map((o) => `${String(o).padStart(10, "0")} 00000 n \n`).join("");
  pdf += `trailer\n<< /Size ${objects.length + 1} /Root 1 0 R >>\nstartxref\n${xref}\n%%EOF\n`;
  return Buffer.from(pdf, "latin1");
}

interface PortalRequest {
  method: string;
  name: string;
  folder: string;
  filters: { name: string; patterns: string[] }[];
}

/** The fake portal's record of save dialogs, and how it answers the next ones. */
const portal = {
  requests(): PortalRequest[] {
    const log = process.env.QUILLMAR_PORTAL_LOG ?? "";
    if (!existsSync(log)) return [];
    return readFileSync(log, "utf8")
      .split("\n")
      .filter(Boolean)
      .map((line) => JSON.parse(line) as PortalRequest);
  },
  answer(answer: "save" | "cancel") {
    writeFileSync(process.env.QUILLMAR_PORTAL_ANSWER ?? "", answer);
  },
};

const isUpload = (r: RecordedRequest) => r.method === "POST" && r.path.endsWith("/upload");
const bodyText = (r: RecordedRequest) =>
  r.bodyIsBase64 ? Buffer.from(r.body, "base64").toString("latin1") : r.body;

describe("staff details and employee documents in the window", () => {
  let app: App;
  let cloud: RemoteCloud;
  let dashboard: Dashboard;
  let board: StaffBoard;
  let files: string;
  const inPage = hookCaller(() => app);
  const pdf = samplePdf("Kiran Das");
  let kiranId = 0;

  beforeAll(async () => {
    cloud = connectCloud(cloudHost().cloudUrl);
    await cloud.reset();
    files = mkdtempSync(join(tmpdir(), "quillmar-staff-"));
    writeFileSync(join(files, "aadhaar.pdf"), pdf);
    writeFileSync(join(files, "resume.pdf"), "");
    portal.answer("save");
    app = await startApp({ binary: cloudHost().binary, env: { GTK_USE_PORTAL: "1" } });
    dashboard = new Dashboard(app);
    board = new StaffBoard(app, dashboard);
    await dashboard.signIn("owner@quillmar.test", "owner-pass", "owner");
    await board.open("Asha Rao");
  });
  afterAll(async () => {
    await app?.stop();
    if (files) rmSync(files, { recursive: true, force: true });
  });

  const $ = (selector: string) => app.browser.$(selector);
  const dialog = (label: string) => $(`[role="dialog"][aria-label="${label}"]`);
  const dayButton = (calendar: Pick<WebdriverIO.Element, "$">, day: number) =>
    calendar.$(`.//*[@role="grid"]/button[.="${day}"]`);

  /** The year and month (0–11) a calendar shows, from its month list. */
  async function shownMonth(calendar: Pick<WebdriverIO.Element, "$">) {
    const month = await calendar.$('select[aria-label="Month"]');
    const label = await (await month.$("option:checked")).getText();
    return { year: Number(label.slice(-4)), month: Number(await month.getValue()) };
  }

  /** The shown alert's text once one is there; "OK" then closes it. */
  async function dismissAlert(): Promise<string> {
    const alert = await $('[role="alertdialog"]');
    await alert.waitForDisplayed({ timeout: 15_000 });
    const text = await alert.getText();
    await (await alert.$("button=OK")).click();
    await alert.waitForDisplayed({ reverse: true, timeout: 15_000 });
    return text;
  }

  /** Shows a hidden file field so that WebDriver can type a path into it. */
  async function chooseFile(testId: string, path: string) {
    await app.browser.execute((id) => {
      const input = document.querySelector<HTMLInputElement>(`input[data-testid="${id}"]`);
      if (input) input.hidden = false;
    }, testId);
    await (await $(`input[data-testid="${testId}"]`)).setValue(path);
  }

  async function queueDocument(label: string, file: string) {
    await (await $("button=Upload Documents")).click();
    await (await (await dialog("Select Document Type")).$(`button=${label}`)).click();
    await chooseFile("staff-document-input", join(files, file));
    expect(await dismissAlert()).toContain(
      `"${file}" will be uploaded as ${label} when you save the staff member.`,
    );
  }

  it("adds Kiran Das with a new designation, two permissions and two queued documents", async () => {
    await cloud.clearRequests();
    await (await dashboard.buttonShowing("Add Staff")).click();
    const form = await $('section[aria-label="Add New Staff"]');
    await form.waitForDisplayed({ timeout: 15_000 });

    await (await $('input[type="email"]')).setValue("kiran@quillmar.test");
    await (await $('input[type="password"]')).setValue("kiran-pass");
    await (await $('input[placeholder="Full Name *"]')).setValue("Kiran Das");
    await (await $('input[placeholder="Mobile Number *"]')).setValue("98765000012");
    await (
      await $('select[aria-label="Designation"]')
    ).selectByVisibleText("+ Add New Designation");
    const designation = await dialog("Add New Designation");
    await (
      await designation.$('input[placeholder="Enter designation name"]')
    ).setValue("Sous Chef");
    await (await designation.$("button=Add")).click();
    expect(await (await $('select[aria-label="Designation"]')).getValue()).toBe("Sous Chef");
    await (await $('select[aria-label="Gender"]')).selectByVisibleText("Male");
    await (await $('select[aria-label="Employee Type"]')).selectByVisibleText("Full Time");

    await (await $('input[placeholder="Select Joining Date"]')).click();
    const calendar = await dialog("Select date");
    const { year, month } = await shownMonth(calendar);
    await (await dayButton(calendar, 6)).click();
    await (await calendar.$("button=OK")).click();
    const joining = `${year}-${String(month + 1).padStart(2, "0")}-06`;

    await (await (await $("label*=Salary")).$("input")).setValue("25,000");
    await (await form.$("button=Orders")).click();
    await (await form.$("button=Menu")).click();
    await queueDocument("Aadhaar Card", "aadhaar.pdf");
    await queueDocument("Resume", "resume.pdf");

    await (await $("button=Add Staff Member")).click();
    const outcome = await dismissAlert();
    expect(outcome).toContain("Staff Added with Warnings");
    expect(outcome).toContain(
      "Staff member added successfully! However, 1 document(s) failed to upload: resume.pdf. " +
        "You can upload them later from the staff details page.",
    );
    // Closed back to the board, which reloads with the new member on it.
    await form.waitForDisplayed({ reverse: true, timeout: 15_000 });
    await (await board.card("Kiran Das")).waitForDisplayed({ timeout: 15_000 });

    const requests = await cloud.requests();
    const create = requests.find((r) => r.method === "POST" && r.path === "/api/v1/employees/");
    const sent = JSON.parse(create?.body ?? "null") as Record<string, unknown>;
    expect(Object.entries(sent)).toEqual([
      ["full_name", "Kiran Das"],
      ["phone", "9876500001"],
      ["designation", "Sous Chef"],
      ["email", "kiran@quillmar.test"],
      ["communication_address", ""],
      ["permanent_address", ""],
      ["gender", "Male"],
      ["employee_type", "Full_Time"],
      ["joining_date", joining],
      ["salary", 25],
      ["status", "Active"],
      ["can_login", false],
      ["password", "kiran-pass"],
      ["permissions", ["Orders", "Menu"]],
    ]);
    const employees = await inPage((h) => h.staffService.getAllEmployees());
    kiranId = employees.find((e) => e.name === "Kiran Das")?.id ?? 0;
    const uploads = requests.filter(isUpload);
    expect(uploads.map((r) => r.path)).toEqual([
      `/api/v1/staff/${kiranId}/documents/upload`,
      `/api/v1/staff/${kiranId}/documents/upload`,
    ]);
    expect(bodyText(uploads[0])).toMatch(
      /name="doc_type"\r\n\r\nAADHAR\r\n[\s\S]*filename="aadhaar\.pdf"/,
    );
    expect(bodyText(uploads[1])).toMatch(
      /name="doc_type"\r\n\r\nRESUME\r\n[\s\S]*filename="resume\.pdf"/,
    );
  }, 240_000); // a long form typed key by key into the whole dashboard

  describe("Kiran's documents", () => {
    let documentId = 0;
    const viewPath = () => `/api/v1/staff/documents/${documentId}/view`;
    const downloadPath = () => `/api/v1/staff/documents/${documentId}/download`;
    const card = () => $('[data-testid="document-card"]');

    beforeAll(async () => {
      const listed = await inPage((h, id: number) => h.staffService.getStaffDocuments(id), kiranId);
      documentId = listed.data?.documents[0]?.document_id ?? 0;
      await board.viewDetails("Kiran Das", "2468");
      await (await $("button=Employee Documents")).click();
      await (await card()).waitForDisplayed({ timeout: 15_000 });
    });
    afterAll(async () => {
      await cloud.clearRules();
    });

    /** Views the card's document; the preview's text and its frame's sandbox, if it has a frame. */
    async function viewCard(): Promise<{ text: string; sandbox: string | null; picture: number }> {
      await (await card()).click();
      const preview = await dialog("Aadhaar Card");
      await preview.waitForDisplayed({ timeout: 15_000 });
      const frame = await preview.$("iframe");
      let sandbox: string | null = null;
      let picture = 0;
      if (await frame.isExisting()) {
        sandbox = await frame.getAttribute("sandbox");
        await app.browser.switchToFrame(frame);
        try {
          const image = await app.browser.$("img");
          await waitFor(() => image.isExisting(), "the picture in the frame");
          picture = await app.browser.execute(
            () => document.querySelector("img")?.naturalWidth ?? 0,
          );
        } finally {
          await app.browser.switchToParentFrame();
        }
      }
      const text = await preview.getText();
      await (await preview.$("button=Close")).click();
      await preview.waitForDisplayed({ reverse: true, timeout: 15_000 });
      return { text, sandbox, picture };
    }

    it("shows a picture in a frame with no scripts and no origin; PDF and HTML are download only", async () => {
      const text = await (await card()).getText();
      expect(text).toContain("Aadhaar Card");
      expect(text).toContain("aadhaar.pdf");

      await cloud.addRule({
        path: viewPath(),
        method: "GET",
        status: 200,
        headers: { "Content-Type": "image/jpeg" },
        bodyBase64: readFileSync("public/food/food-001.jpg").toString("base64"),
        times: 1,
      });
      const picture = await viewCard();
      expect(picture.sandbox).toBe("");
      expect(picture.picture).toBeGreaterThan(0);

      // The web view draws PDF with a viewer of scripts, which the frame never runs.
      const document = await viewCard();
      expect(document.sandbox).toBeNull();
      expect(document.text).toContain("download only");

      await cloud.addRule({
        path: viewPath(),
        method: "GET",
        status: 200,
        headers: { "Content-Type": "text/html" },
        bodyBase64: Buffer.from("<script>parent.hacked = 1</script>").toString("base64"),
        times: 1,
      });
      const page = await viewCard();
      expect(page.sandbox).toBeNull();
      expect(page.text).toContain("download only");
    });

    it("saves a card's download into Downloads under the name the dialog proposed", async () => {
      const before = portal.requests().length;
      const bytes = samplePdf("fixture bytes");
      await cloud.addRule({
        path: downloadPath(),
        method: "GET",
        status: 200,
        headers: { "Content-Type": "application/pdf" },
        bodyBase64: bytes.toString("base64"),
        times: 1,
      });
      await (await (await card()).$('button[aria-label="Download document"]')).click();
      const saved = join(app.profile.downloads, `document-${documentId}.pdf`);
      await waitFor(() => existsSync(saved) && readFileSync(saved).equals(bytes), "the saved file");
      expect(portal.requests().slice(before)).toEqual([
        {
          method: "SaveFile",
          name: `document-${documentId}.pdf`,
          folder: app.profile.downloads,
          filters: [
            { name: "PDF Files", patterns: ["*.pdf"] },
            { name: "All Files", patterns: ["*"] },
          ],
        },
      ]);
    });

    it("keeps only the base name of a proposed path, and a cancel does nothing", async () => {
      const before = portal.requests().length;
      await cloud.addRule({
        path: downloadPath(),
        method: "GET",
        status: 200,
        headers: {
          "Content-Type": "application/pdf",
          "Content-Disposition": 'attachment; filename="../../evil.pdf"',
        },
        bodyBase64: pdf.toString("base64"),
        times: 1,
      });
      await (await (await card()).$('button[aria-label="Download document"]')).click();
      const evil = join(app.profile.downloads, "evil.pdf");
      await waitFor(() => existsSync(evil), "evil.pdf in Downloads");
      expect(portal.requests()[before]?.name).toBe("evil.pdf");

      portal.answer("cancel");
      try {
        await (await (await card()).$('button[aria-label="Download document"]')).click();
        await waitFor(() => portal.requests().length === before + 2, "the cancelled dialog");
      } finally {
        portal.answer("save");
      }
      expect(portal.requests()[before + 1]?.name).toBe("aadhaar.pdf");
      expect(existsSync(join(app.profile.downloads, "aadhaar.pdf"))).toBe(false);
      expect(await $('[role="dialog"]').isExisting()).toBe(false);
      await expect(app.browser.getAlertText()).rejects.toThrow();
    });

    it("asks the attendance report for the confirmed range, 12th then 5th", async () => {
      await cloud.clearRequests();
      await (await $('input[placeholder="Date Range"]')).click();
      const calendar = await dialog("Select date range");
      const { year, month } = await shownMonth(calendar);
      await (await dayButton(calendar, 12)).click();
      await (await dayButton(calendar, 5)).click();
      await (await calendar.$("button=Confirm")).click();
      const short = new Date(year, month, 1).toLocaleDateString("en-US", { month: "short" });
      expect(await (await $('input[placeholder="Date Range"]')).getValue()).toBe(
        `${short} 5 - ${short} 12`,
      );

      await (await $("strong=Attendance & Leave Report")).click();
      const report = await dialog("Attendance & Leave Report");
      await report.waitForDisplayed({ timeout: 15_000 });
      await waitFor(async () => (await report.getText()).includes("Total Sessions"), "the report");
      const ym = `${year}-${String(month + 1).padStart(2, "0")}`;
      const read = (await cloud.requests()).filter((r) => r.path.endsWith("/attendance_sessions"));
      expect(read.map((r) => [r.path, new URLSearchParams(r.query).toString()])).toEqual([
        [
          `/api/v1/employees_v2/${kiranId}/attendance_sessions`,
          `start_date=${ym}-05&end_date=${ym}-12`,
        ],
      ]);
    });
  });
});
