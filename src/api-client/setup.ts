// Imported first by the page entry, before any module creates an axios
// instance: inside the desktop shell every axios request of the page,
// including those of instances created later, goes over the HTTP bridge.
// In a plain browser axios keeps its own transport.
import axios from "axios";
import { isDesktopHost } from "../lib/native/bridge";
import { installNativeTransport } from "../services/nativeProxyAdapter";

if (isDesktopHost()) installNativeTransport(axios.defaults);
