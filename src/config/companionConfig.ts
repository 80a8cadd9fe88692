// Where the companion delivery-platform service lives: plain HTTP on this
// machine, its host and port fixed at build time (COMPANION_HOST,
// COMPANION_PORT). The companion relays the restaurant's Swiggy and Zomato
// sessions, so the page only ever talks to it over loopback: any other host
// is refused with a warning and the default used instead.
import { createLogger } from "../utils/logger";

const log = createLogger("CompanionConfig");

const DEFAULT_COMPANION_HOST = "127.0.0.1";
const DEFAULT_COMPANION_PORT = 32567;

const LOOPBACK_HOSTS = new Set(["127.0.0.1", "::1", "[::1]", "localhost"]);

/** The companion's address: `base` is the origin followed by /api/v1. */
export interface CompanionAddress {
  host: string;
  port: number;
  base: string;
}

/** The companion address for the build's settings ("" or absent: the default). */
export function companionAddressFor(host = "", port = ""): CompanionAddress {
  let chosenHost = DEFAULT_COMPANION_HOST;
  const wantedHost = host.trim().toLowerCase();
  if (wantedHost !== "") {
    if (LOOPBACK_HOSTS.has(wantedHost)) chosenHost = wantedHost.replace(/^\[(.*)\]$/, "$1");
    else log.warn(`Companion host ${host} is not loopback; using ${DEFAULT_COMPANION_HOST}`);
  }
  let chosenPort = DEFAULT_COMPANION_PORT;
  if (port.trim() !== "") {
    const number = /^\d+$/.test(port.trim()) ? Number(port) : NaN;
    if (number >= 1 && number <= 65535) chosenPort = number;
    else log.warn(`Companion port ${port} is not a port number; using ${DEFAULT_COMPANION_PORT}`);
  }
  const origin = chosenHost.includes(":") ? `[${chosenHost}]` : chosenHost;
  return { host: chosenHost, port: chosenPort, base: `http://${origin}:${chosenPort}/api/v1` };
}

const address = companionAddressFor(__COMPANION_HOST__, __COMPANION_PORT__);

/** Base of every companion call: loopback, the port, then /api/v1. */
export const ONLINE_ORDERS_API_BASE: string = address.base;
