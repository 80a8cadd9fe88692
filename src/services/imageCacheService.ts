// Menu pictures kept in browser storage as data URLs, so that the menu and
// order screens still show them offline. A small least-recently-used cache
// with a fixed budget counted in characters of data URL text: browser
// storage is small and shared with every other setting of the page.
//
// Invariant: every metadata member names a stored picture, and the sizes sum
// to the space in use. No failure leaves this module: a caller gets a data
// URL, the URL or "".
import { invoke } from "../lib/native/commands";
import { createLogger } from "../utils/logger";

const log = createLogger("ImageCache");

const METADATA_KEY = "img_cache_metadata_v2";
const PICTURE_KEY_PREFIX = "img_cache_v2_";
const OLD_METADATA_KEYS = ["img_cache_metadata", "img_cache_metadata_v1"];
const CACHE_KEY_PREFIX = "img_cache_";

const BUDGET = 4 * 1024 * 1024;
const LARGEST_PICTURE = BUDGET / 2;
const MOST_PICTURES = 50;
const LEAST_EVICTION = BUDGET / 5;
const EVICTION_WHEN_FULL = BUDGET / 2;

const BATCH_SIZE = 3;
const BATCH_PAUSE_MS = 200;

interface CacheEntry {
  /** Length of the stored data URL, in characters. */
  size: number;
  /** Last store or read, milliseconds since 1970-01-01 UTC. */
  lastAccessed: number;
  cacheKey: string;
}

type CacheMetadata = Record<string, CacheEntry>;

function readMetadata(): CacheMetadata {
  try {
    const parsed: unknown = JSON.parse(localStorage.getItem(METADATA_KEY) ?? "{}");
    return typeof parsed === "object" && parsed !== null && !Array.isArray(parsed)
      ? (parsed as CacheMetadata)
      : {};
  } catch {
    return {};
  }
}

function writeMetadata(metadata: CacheMetadata): void {
  localStorage.setItem(METADATA_KEY, JSON.stringify(metadata));
}

/** Browsers name the storage quota error differently; WebKit and Blink use code 22. */
function isStorageFull(error: unknown): boolean {
  if (!(error instanceof DOMException)) return false;
  return (
    error.name === "QuotaExceededError" ||
    error.name === "NS_ERROR_DOM_QUOTA_REACHED" ||
    error.code === 22 ||
    error.code === 1014
  );
}

/** Drops the least recently used pictures, oldest first, until at least `required` characters are freed. */
function evict(required: number): void {
  const metadata = readMetadata();
  // Array.prototype.sort is stable: equal times keep the members' order.
  const oldestFirst = Object.entries(metadata).sort(
    ([, a], [, b]) => a.lastAccessed - b.lastAccessed,
  );
  let freed = 0;
  for (const [url, entry] of oldestFirst) {
    if (freed >= required) break;
    localStorage.removeItem(entry.cacheKey);
    freed += entry.size;
    delete metadata[url];
  }
  writeMetadata(metadata);
}

/** Stores the picture and its member; storage full is left to the caller. */
function storePicture(imageUrl: string, cacheKey: string, dataUrl: string): void {
  localStorage.setItem(cacheKey, dataUrl);
  const metadata = readMetadata();
  metadata[imageUrl] = { size: dataUrl.length, lastAccessed: Date.now(), cacheKey };
  try {
    writeMetadata(metadata);
  } catch (error) {
    // Without its member the picture would be lost space.
    localStorage.removeItem(cacheKey);
    throw error;
  }
}

const pause = (ms: number) => new Promise<void>((resume) => setTimeout(resume, ms));

export class ImageCacheService {
  /** The cached data URL, refreshed as the most recent access; null on a miss. */
  static getCachedImage(imageUrl: string): string | null {
    try {
      const metadata = readMetadata();
      const entry = metadata[imageUrl];
      if (!entry) return null;
      const dataUrl = localStorage.getItem(entry.cacheKey);
      if (dataUrl) {
        entry.lastAccessed = Date.now();
        writeMetadata(metadata);
        return dataUrl;
      }
      delete metadata[imageUrl];
      writeMetadata(metadata);
      return null;
    } catch {
      return null;
    }
  }

  /** Stores a data URL; false when it is too large or storage stays full. */
  static setCachedImage(imageUrl: string, base64Data: string): boolean {
    const cacheKey = PICTURE_KEY_PREFIX + imageUrl;
    const size = base64Data.length;
    if (size > LARGEST_PICTURE) return false;
    try {
      const metadata = readMetadata();
      const entries = Object.values(metadata);
      const inUse = entries.reduce((sum, entry) => sum + entry.size, 0);
      if (inUse + size > BUDGET || entries.length >= MOST_PICTURES) {
        evict(Math.max(size, LEAST_EVICTION));
      }
      storePicture(imageUrl, cacheKey, base64Data);
      return true;
    } catch (error) {
      if (!isStorageFull(error)) return false;
    }
    try {
      evict(EVICTION_WHEN_FULL);
      storePicture(imageUrl, cacheKey, base64Data);
      return true;
    } catch {
      log.warn("Browser storage is full; a menu picture was not cached");
      return false;
    }
  }

  /** The cached picture, else the picture fetched by the host and cached; null on any failure. */
  static async fetchAndCacheImage(imageUrl: string): Promise<string | null> {
    const cached = ImageCacheService.getCachedImage(imageUrl);
    if (cached) return cached;
    try {
      const dataUrl = await invoke("fetch_image_as_base64", { imageUrl });
      if (!dataUrl) return null;
      ImageCacheService.setCachedImage(imageUrl, dataUrl);
      return dataUrl;
    } catch {
      return null;
    }
  }

  /**
   * Caches every listed picture not cached yet, three fetches at a time with
   * 200 ms between batches; pictures already cached count as shown now.
   * Removes the cache's older versions first. Never fails.
   */
  static async preloadMenuImages(imageUrls: readonly string[]): Promise<void> {
    try {
      removeOldVersions();
      const missing = imageUrls.filter((url) => ImageCacheService.getCachedImage(url) === null);
      for (let start = 0; start < missing.length; start += BATCH_SIZE) {
        if (start > 0) await pause(BATCH_PAUSE_MS);
        const batch = missing.slice(start, start + BATCH_SIZE);
        await Promise.allSettled(batch.map((url) => ImageCacheService.fetchAndCacheImage(url)));
      }
    } catch {
      // A picture not cached is fetched again by the next preload.
    }
  }

  /** What to show: the cached data URL, else the URL while online, else "" (no picture). */
  static getImageSource(imageUrl: string, isOnline: boolean): string {
    return ImageCacheService.getCachedImage(imageUrl) ?? (isOnline ? imageUrl : "");
  }
}

function removeOldVersions(): void {
  const old: string[] = [];
  for (let i = 0; i < localStorage.length; i++) {
    const key = localStorage.key(i);
    if (key?.startsWith(CACHE_KEY_PREFIX) && !key.includes("v2")) old.push(key);
  }
  for (const key of [...old, ...OLD_METADATA_KEYS]) localStorage.removeItem(key);
}
