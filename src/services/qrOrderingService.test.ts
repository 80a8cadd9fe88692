import { AxiosError } from "axios";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { QR_SHEET_PDF } from "../../tests/fixtures/cloud.mjs";
import { useFixtureCloud } from "../testing/fixtureHost";
import { rejectionOf } from "../testing/rejection";
import { QrOrderingService as qr } from "./qrOrderingService";

const ITEMS = [{ menu_item_id: 7, dish_name: "Paneer Tikka", price: 220, quantity: 2 }];

beforeEach(() => {
  vi.spyOn(console, "warn").mockImplementation(() => {});
  return () => vi.restoreAllMocks();
});

describe("the QR administration against the fixture cloud", () => {
  const fixture = useFixtureCloud();

  beforeEach(async () => {
    fixture.cloud.addQrPendingOrder({ id: 41, items: ITEMS });
    fixture.cloud.addQrPendingOrder({ id: 42, items: ITEMS });
    fixture.cloud.addQrPendingOrder({ id: 43, items: ITEMS });
    await qr.createTables(["T1"]);
    fixture.cloud.clearRequests();
  });

  it.each([
    ["getPendingOrders", "GET", "/qr/admin/orders/pending/", "", () => qr.getPendingOrders()],
    ["acceptOrder", "POST", "/qr/admin/orders/41/accept/", "", () => qr.acceptOrder(41)],
    [
      "rejectOrder with a reason",
      "POST",
      "/qr/admin/orders/42/reject/",
      '{"reason":"kitchen full"}',
      () => qr.rejectOrder(42, "kitchen full"),
    ],
    [
      "rejectOrder without one",
      "POST",
      "/qr/admin/orders/43/reject/",
      '{"reason":null}',
      () => qr.rejectOrder(43),
    ],
    ["getSettings", "GET", "/qr/admin/settings/", "", () => qr.getSettings()],
    [
      "updateSettings",
      "PUT",
      "/qr/admin/settings/",
      '{"otp_required":true}',
      () => qr.updateSettings({ otp_required: true }),
    ],
    ["listTables", "GET", "/qr/admin/tables/", "", () => qr.listTables()],
    [
      "createTables (rooms)",
      "POST",
      "/qr/admin/tables/",
      '{"table_labels":["101"],"unit_type":"room"}',
      () => qr.createTables(["101"], "room"),
    ],
    [
      "createTables (tables by default)",
      "POST",
      "/qr/admin/tables/",
      '{"table_labels":["T9"],"unit_type":"table"}',
      () => qr.createTables(["T9"]),
    ],
    [
      "importTablesFromLayout",
      "POST",
      "/qr/admin/tables/import-from-layout/",
      "",
      () => qr.importTablesFromLayout(),
    ],
    [
      "updateTable",
      "PATCH",
      "/qr/admin/tables/1/",
      '{"rotate_slug":true}',
      () => qr.updateTable(1, { rotate_slug: true }),
    ],
    ["getQrPngAsDataUrl", "GET", "/qr/admin/tables/1/qr.png", "", () => qr.getQrPngAsDataUrl(1)],
    [
      "downloadQrSheetPdf",
      "GET",
      "/qr/admin/tables/qr-sheet.pdf",
      "",
      () => qr.downloadQrSheetPdf(),
    ],
  ] as const)("%s sends %s %s with the bearer", async (_, method, path, body, run) => {
    await run();
    expect(fixture.cloud.requests()).toMatchObject([
      { method, path: `/api/v1${path}`, body, headers: { authorization: "Bearer owner-token" } },
    ]);
  });

  it("reads the picture as a PNG data URL at the asked scale and the sheet byte for byte", async () => {
    const picture = await qr.getQrPngAsDataUrl(1, 16);
    expect(picture).toMatch(/^data:image\/png;base64,iVBORw0KGgo/);
    expect(fixture.cloud.requests()[0].query).toBe("scale=16");
    expect(Buffer.from(await qr.downloadQrSheetPdf())).toEqual(QR_SHEET_PDF);
  });

  it("an accept answers the order with its lines; a second one is marked already accepted", async () => {
    const first = await qr.acceptOrder(41);
    expect(first).toMatchObject({
      already_accepted: false,
      order: { items: [{ menu_item_name: "Paneer Tikka", quantity: 2, item_price: 220 }] },
    });
    await expect(qr.acceptOrder(41)).resolves.toMatchObject({
      already_accepted: true,
      order: { sequence_no: first.order.sequence_no },
    });
  });

  it("sends no Authorization without a token", async () => {
    localStorage.removeItem("authToken");
    await rejectionOf(qr.getPendingOrders(), AxiosError);
    expect(fixture.cloud.requests()[0].headers).not.toHaveProperty("authorization");
  });

  it("passes a refusal on unchanged with a warning", async () => {
    const error = await rejectionOf(qr.createTables(["A".repeat(16)], "room"), AxiosError);
    expect(error.response).toMatchObject({ status: 400, data: { code: "label_too_long" } });
    expect(console.warn).toHaveBeenCalledWith(expect.stringContaining("(status 400)"));
  });

  it.each([1.5, NaN, -0.5])("refuses the id %s before any request", async (id) => {
    await expect(qr.acceptOrder(id)).rejects.toThrow(/Invalid guest order id/);
    await expect(qr.updateTable(id, { active: false })).rejects.toThrow(/Invalid QR unit id/);
    expect(fixture.cloud.requests()).toEqual([]);
  });
});
