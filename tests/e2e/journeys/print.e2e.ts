import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startApp, type App } from "../harness";
import { loopbackPrinter, networkPrinter, type LoopbackPrinter } from "../loopbackPrinter";

describe("a KOT sent from the page reaches the kitchen printer", () => {
  let app: App;
  let printer: LoopbackPrinter;
  beforeAll(async () => {
    printer = await loopbackPrinter();
    app = await startApp();
  });
  afterAll(async () => {
    await app?.stop();
    printer?.server.close();
  });

  it("prints the ticket over raw TCP", async () => {
    const device = networkPrinter(printer.port, "80mm");
    const data = {
      order_number: "1042",
      table_name: "T4",
      order_type: "DINE IN",
      order_time: "12:30 PM",
      order_date: "17/12/2026",
      paper_size: "80mm",
      items: [
        { name: "Masala Dosa", quantity: 2, modifiers: [] },
        { name: "Filter Coffee", quantity: 1 },
      ],
    };
    expect(await app.invoke("print_kot", { printer: device, data })).toEqual({
      ok: true,
      value: true,
    });
    await printer.closed();
    const bytes = printer.received();
    expect([...bytes.subarray(0, 2)]).toEqual([0x1b, 0x40]); // initialise
    const text = bytes.toString("latin1");
    for (const line of ["Kitchen Order Ticket", "KOT No: 1042", "Masala Dosa", "Filter Coffee"]) {
      expect(text).toContain(line);
    }
    expect(text.indexOf("Masala Dosa")).toBeLessThan(text.indexOf("Filter Coffee"));
    expect(bytes.includes(Buffer.from([0x1d, 0x56]))).toBe(true); // paper cut
  });
});
