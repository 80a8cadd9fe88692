import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { CloudRule, RecordedRequest } from "../../tests/fixtures/cloud.mjs";
import { installFakeCloud } from "../testing/fakeCloud";
import { stubNavigation, useFixtureCloud } from "../testing/fixtureHost";
import { PDF_TYPE, XLSX_TYPE, reportService as reports } from "./reportService";

const bytesOf = async (blob: Blob) => new Uint8Array(await blob.arrayBuffer());
const textOf = async (blob: Blob) => new TextDecoder().decode(await bytesOf(blob));

beforeEach(() => {
  vi.spyOn(console, "error").mockImplementation(() => {});
});
afterEach(() => {
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
});

describe("reportService against the fixture cloud", () => {
  const fixture = useFixtureCloud();
  const sent = (): RecordedRequest[] => fixture.cloud.requests();
  const rule = (r: CloudRule) => fixture.cloud.addRule(r);

  it("views a day's sales with the period, then the format, and the bearer token", async () => {
    const report = await reports.getDailySalesReport("2025-12-14");
    expect(report).toMatchObject({ report_date: "2025-12-14", rows: [{ bill_no: "B-101" }] });
    const [request] = sent();
    expect(request).toMatchObject({
      method: "GET",
      path: "/api/v1/reports/daily-sales",
      query: "report_date=2025-12-14&format=json",
    });
    expect(request.headers.authorization).toBe("Bearer owner-token");
  });

  it("sends each operation's query in order, values encoded", async () => {
    await reports.getMonthlyRevenueReport("2025-12");
    await reports.downloadMonthlyRevenueXLSX("2025-12");
    await reports.downloadMonthlyRevenueePDF("2025-12");
    await reports.sendMonthlyRevenueViaEmail("2025-12", "a@b.in");
    await reports.getCategoryWiseSalesReport("2025-12-01", "2025-12-14");
    await reports.downloadInventoryUsagePDF("2025-12-01", "2025-12-14");
    await reports.sendItemWiseSalesViaEmail("2025-12-01", "2025-12-14", "a@b.in");
    expect(sent().map((r) => `${r.path}?${r.query}`)).toEqual([
      "/api/v1/reports/monthly-revenue?month=2025-12&format=json",
      "/api/v1/reports/monthly-revenue?month=2025-12&format=xlsx",
      "/api/v1/reports/monthly-revenue?month=2025-12&format=pdf",
      "/api/v1/reports/monthly-revenue?month=2025-12&format=email_gsheet&email_to=a%40b.in",
      "/api/v1/reports/categorywise-sales?from_date=2025-12-01&to_date=2025-12-14&format=json",
      "/api/v1/reports/inventory-usage?from_date=2025-12-01&to_date=2025-12-14&format=pdf",
      "/api/v1/reports/itemwise-sales?from_date=2025-12-01&to_date=2025-12-14&format=email_gsheet&email_to=a%40b.in",
    ]);
  });

  it("offers no e-mail for category-wise sales", () => {
    expect("sendCategoryWiseSalesViaEmail" in reports).toBe(false);
  });

  it("hands back the e-mail answer's body as received", async () => {
    await expect(
      reports.sendStaffAttendanceViaEmail("2025-12-01", "2025-12-14", "a@b.in"),
    ).resolves.toMatchObject({ message: "Report sent", email_to: "a@b.in" });
  });

  it("answers a downloaded file's exact bytes typed as the format asked for", async () => {
    const pdf = await reports.downloadDailySalesReportPDF("2025-12-14");
    expect(pdf.type).toBe(PDF_TYPE);
    expect(await textOf(pdf)).toBe("%PDF-1.4\ndaily-sales\n");

    const binary = Buffer.from([0x50, 0x4b, 3, 4, 0, 0xff, 0x80, 10]);
    rule({
      path: "/api/v1/reports/staff-attendance",
      status: 200,
      bodyBase64: binary.toString("base64"),
      headers: { "Content-Type": "text/html" },
    });
    const xlsx = await reports.downloadStaffAttendanceXLSX("2025-12-01", "2025-12-14");
    expect(xlsx.type).toBe(XLSX_TYPE);
    expect([...(await bytesOf(xlsx))]).toEqual([...binary]);
  });

  it("answers a 200 JSON download as the bytes of that text, typed as asked", async () => {
    rule({ path: "/api/v1/reports/itemwise-sales", status: 200, body: { rows: [] } });
    const file = await reports.downloadItemWiseSalesXLSX("2025-12-01", "2025-12-14");
    expect(file.type).toBe(XLSX_TYPE);
    expect(await textOf(file)).toBe('{"rows":[]}');
  });

  it("answers null for a view with an empty body", async () => {
    rule({ path: "/api/v1/reports/inventory-usage", status: 200, body: "" });
    await expect(reports.getInventoryUsageReport("2025-12-01", "2025-12-14")).resolves.toBeNull();
  });

  describe("failures", () => {
    it.each<[string, () => Promise<unknown>, CloudRule["body"], string]>([
      [
        "a view with the answer's message",
        () => reports.getDailySalesReport("2025-12-14"),
        { message: "No shift on that day" },
        "Failed to fetch daily sales report: No shift on that day",
      ],
      [
        "a view without one",
        () => reports.getDailySalesReport("2025-12-14"),
        { detail: "No shift on that day" },
        "Failed to fetch daily sales report: Request failed with status 500",
      ],
      [
        "a view answered with text",
        () => reports.getMonthlyRevenueReport("2025-12"),
        "gateway down",
        "Failed to fetch monthly revenue report: Request failed with status 500",
      ],
      [
        "the staff view, which names no report",
        () => reports.getStaffAttendanceReport("2025-12-01", "2025-12-14"),
        { message: "x" },
        "Failed to fetch report: x",
      ],
      [
        "an XLSX download, whose message is never read",
        () => reports.downloadDailySalesReportXLSX("2025-12-14"),
        { message: "x" },
        "Failed to download XLSX: Request failed with status 500",
      ],
      [
        "a PDF download",
        () => reports.downloadDailySalesReportPDF("2025-12-14"),
        { message: "x" },
        "Failed to download PDF: Request failed with status 500",
      ],
      [
        "an e-mail",
        () => reports.sendDailySalesReportViaEmail("2025-12-14", "a@b.in"),
        { message: "Mail is down" },
        "Failed to send email: Mail is down",
      ],
    ])("%s", async (_, call, body, text) => {
      rule({ path: "/api/v1/reports/daily-sales", status: 500, body });
      rule({ path: "/api/v1/reports/monthly-revenue", status: 500, body });
      rule({ path: "/api/v1/reports/staff-attendance", status: 500, body });
      await expect(call()).rejects.toMatchObject({ message: text });
    });

    it("sends without a token when none is stored; a 401 fails with the prefix and the session stays", async () => {
      localStorage.removeItem("authToken");
      localStorage.setItem("userDetails", '{"id":1}');
      const assign = stubNavigation();
      await expect(reports.getItemWiseSalesReport("2025-12-01", "2025-12-14")).rejects.toThrow(
        "Failed to fetch item wise sales report: Request failed with status 401",
      );
      expect(sent()[0].headers).not.toHaveProperty("authorization");
      expect(localStorage.getItem("userDetails")).toBe('{"id":1}');
      expect(assign).not.toHaveBeenCalled();
    });
  });
});

describe("reportService over a failing bridge", () => {
  it("passes the bridge's own failure on unchanged", async () => {
    installFakeCloud(() => "no answer");
    const failure = (await reports
      .getCategoryWiseSalesReport("2025-12-01", "2025-12-14")
      .catch((e: unknown) => e)) as Error;
    expect(failure.message).toBe("Failed to invoke proxy_request: connection refused");
  });
});
