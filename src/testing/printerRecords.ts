// Saved printer records as page tests expect them.
import { expect } from "vitest";

/**
 * A network printer entered by hand at `ip` (port 9100) and configured:
 * an id of "net-" and the time, saved as connected, with `fields` added.
 */
export function configuredByAddress(ip: string, fields: Record<string, unknown>) {
  return {
    id: expect.stringMatching(/^net-\d+$/),
    name: `Network Printer (${ip})`,
    address: `${ip}:9100`,
    type: "network",
    isConnected: true,
    status: "Connected",
    ...fields,
  };
}
