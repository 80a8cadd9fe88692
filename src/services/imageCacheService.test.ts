import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeHost } from "../testing/fakeHost";
import { ImageCacheService } from "./imageCacheService";

const METADATA = "img_cache_metadata_v2";
const T0 = Date.UTC(2025, 0, 1, 9);

interface Member {
  size: number;
  lastAccessed: number;
  cacheKey: string;
}

/**
 * Browser storage with a quota in characters of keys and values; a write
 * beyond it throws the quota error as WebKit names it.
 */
class QuotaStorage implements Storage {
  private items = new Map<string, string>();
  constructor(public quota = Infinity) {}
  get length() {
    return this.items.size;
  }
  key(index: number) {
    return [...this.items.keys()][index] ?? null;
  }
  getItem(key: string) {
    return this.items.get(key) ?? null;
  }
  setItem(key: string, value: string) {
    const others = [...this.items].filter(([k]) => k !== key);
    const used = others.reduce((sum, [k, v]) => sum + k.length + v.length, 0);
    if (used + key.length + value.length > this.quota) {
      throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
    }
    this.items.set(key, String(value));
  }
  removeItem(key: string) {
    this.items.delete(key);
  }
  clear() {
    this.items.clear();
  }
}

let storage: QuotaStorage;
beforeEach(() => {
  vi.useFakeTimers({ now: T0 });
  storage = new QuotaStorage();
  vi.stubGlobal("localStorage", storage);
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

const url = (n: number) => `http://127.0.0.1/static/uploads/prod/dish-${n}.png`;
/** A data URL of exactly `size` characters. */
const picture = (size: number, fill = "A") => {
  const head = "data:image/png;base64,";
  return head + fill.repeat(size - head.length);
};
const metadata = (): Record<string, Member> => JSON.parse(storage.getItem(METADATA) ?? "{}");
const storedPictures = () =>
  [...Array(storage.length).keys()]
    .map((i) => storage.key(i)!)
    .filter((k) => k.startsWith("img_cache_v2_"));

/** `count` pictures of `size` characters, stored 1 ms apart, oldest first. */
function fill(count: number, size: number) {
  for (let n = 0; n < count; n++) {
    expect(ImageCacheService.setCachedImage(url(n), picture(size))).toBe(true);
    vi.advanceTimersByTime(1);
  }
}

/** The cache's invariant: every member's picture is stored and the sizes are its text. */
function expectConsistent() {
  const members = Object.values(metadata());
  expect(members.map((m) => m.cacheKey).sort()).toEqual(storedPictures().sort());
  const stored = storedPictures().reduce((sum, k) => sum + storage.getItem(k)!.length, 0);
  expect(members.reduce((sum, m) => sum + m.size, 0)).toBe(stored);
}

describe("storing pictures", () => {
  it.each([
    [2097152, true],
    [2097153, false],
  ])("a data URL of %i characters is cached: %s", (size, cached) => {
    expect(ImageCacheService.setCachedImage(url(1), picture(size))).toBe(cached);
    expect(ImageCacheService.getCachedImage(url(1)) !== null).toBe(cached);
    expectConsistent();
  });

  it("adds the 50th picture without eviction", () => {
    fill(49, 1000);
    expect(ImageCacheService.setCachedImage(url(49), picture(1000))).toBe(true);
    expect(Object.keys(metadata())).toHaveLength(50);
    expectConsistent();
  });

  it("with 50 small pictures held, one eviction empties the cache before the new one", () => {
    fill(50, 10000);
    expect(ImageCacheService.setCachedImage(url(99), picture(10000))).toBe(true);
    expect(Object.keys(metadata())).toEqual([url(99)]);
    expectConsistent();
  });

  it("evicts the least recently used first, freeing at least the new picture's size", () => {
    fill(3, 1_200_000);
    vi.advanceTimersByTime(10);
    ImageCacheService.getCachedImage(url(0)); // now the most recent
    expect(ImageCacheService.setCachedImage(url(9), picture(1_500_000))).toBe(true);
    // 1 and 2 free 2.4 M ≥ 1.5 M; 0 stays.
    expect(Object.keys(metadata()).sort()).toEqual([url(0), url(9)].sort());
    expectConsistent();
  });

  it("evicts oldest by insertion order on equal access times", () => {
    for (const n of [5, 3, 8, 1]) ImageCacheService.setCachedImage(url(n), picture(1_000_000));
    expect(ImageCacheService.setCachedImage(url(9), picture(900_000))).toBe(true);
    expect(Object.keys(metadata())).toEqual([url(3), url(8), url(1), url(9)]);
    expectConsistent();
  });
});

describe("storage full", () => {
  it("evicts half the budget once and stores the picture on the retry", () => {
    fill(3, 1_000_000);
    // Room for the metadata and about one more picture only.
    storage.quota = 3_700_000;
    expect(ImageCacheService.setCachedImage(url(9), picture(1_000_000))).toBe(true);
    // 2097152 is only reached after the third picture of 1 M.
    expect(Object.keys(metadata())).toEqual([url(9)]);
    expectConsistent();
  });

  it("gives up when storage is still full after the eviction", () => {
    fill(2, 1000);
    storage.setItem("other-setting", "x".repeat(5000));
    // Even an empty cache leaves no room for the new picture.
    storage.quota = 5000 + 1500;
    expect(ImageCacheService.setCachedImage(url(9), picture(2000))).toBe(false);
    expect(ImageCacheService.getCachedImage(url(9))).toBeNull();
    expect(storage.getItem("other-setting")).not.toBeNull();
    expectConsistent();
  });

  it("any other storage failure is a plain refusal", () => {
    vi.spyOn(storage, "setItem").mockImplementation(() => {
      throw new Error("storage disabled");
    });
    expect(ImageCacheService.setCachedImage(url(1), picture(100))).toBe(false);
  });
});

describe("looking pictures up", () => {
  it("a hit refreshes lastAccessed; a member without its picture is dropped as a miss", () => {
    fill(2, 100);
    storage.removeItem(`img_cache_v2_${url(1)}`);
    vi.setSystemTime(T0 + 60_000);

    expect(ImageCacheService.getCachedImage(url(0))).toBe(picture(100));
    expect(metadata()[url(0)].lastAccessed).toBe(T0 + 60_000);
    expect(ImageCacheService.getCachedImage(url(1))).toBeNull();
    expect(Object.keys(metadata())).toEqual([url(0)]);
  });

  it("unreadable metadata is an empty cache", () => {
    storage.setItem(METADATA, "{not json");
    expect(ImageCacheService.getCachedImage(url(1))).toBeNull();
    expect(ImageCacheService.setCachedImage(url(1), picture(50))).toBe(true);
    expectConsistent();
  });

  it.each([
    [false, ""],
    [true, url(7)],
  ])("a picture never cached, online %s, shows %j", (online, expected) => {
    expect(ImageCacheService.getImageSource(url(7), online)).toBe(expected);
  });

  it("a cached picture shows its data URL online and offline", () => {
    fill(1, 80);
    expect(ImageCacheService.getImageSource(url(0), false)).toBe(picture(80));
    expect(ImageCacheService.getImageSource(url(0), true)).toBe(picture(80));
  });
});

describe("fetching and preloading", () => {
  /** A host whose fetches end only when the test lets them. */
  function hostWithPendingFetches() {
    const pending: { imageUrl: string; answer: (dataUrl: string) => void }[] = [];
    const host = installFakeHost({
      fetch_image_as_base64: (args) =>
        new Promise((answer) => pending.push({ imageUrl: String(args.imageUrl), answer })),
    });
    return { host, pending };
  }

  it("fetches seven pictures in batches of 3, 3 and 1, 200 ms apart", async () => {
    const { pending } = hostWithPendingFetches();
    const urls = [...Array(7).keys()].map(url);
    let done = false;
    void ImageCacheService.preloadMenuImages(urls).then(() => (done = true));

    const batches: string[][] = [];
    for (const pauseBefore of [0, 200, 200]) {
      if (pauseBefore) {
        await vi.advanceTimersByTimeAsync(pauseBefore - 1);
        expect(pending).toHaveLength(0);
        await vi.advanceTimersByTimeAsync(1);
      } else {
        await vi.advanceTimersByTimeAsync(0);
      }
      const batch = pending.splice(0);
      batches.push(batch.map((p) => p.imageUrl));
      batch.forEach((p) => p.answer(picture(40, p.imageUrl.at(-5))));
      await vi.advanceTimersByTimeAsync(0);
    }

    expect(batches).toEqual([urls.slice(0, 3), urls.slice(3, 6), urls.slice(6)]);
    expect(done).toBe(true);
    expect(Object.keys(metadata())).toEqual(urls);
  });

  it("a picture that cannot be fetched leaves no trace and the preload goes on", async () => {
    installFakeHost({
      fetch_image_as_base64: (args) => {
        if (args.imageUrl === url(1)) throw new Error("Failed to fetch image: 404");
        return args.imageUrl === url(2) ? "" : picture(30);
      },
    });
    await expect(ImageCacheService.preloadMenuImages([url(1), url(2), url(3)])).resolves.toBe(
      undefined,
    );
    expect(Object.keys(metadata())).toEqual([url(3)]);
    expect(await ImageCacheService.fetchAndCacheImage(url(1))).toBeNull();
  });

  it("with every picture cached fetches nothing and marks each as accessed now", async () => {
    fill(4, 60);
    const host = installFakeHost({});
    vi.setSystemTime(T0 + 5_000);

    await ImageCacheService.preloadMenuImages([0, 1, 2, 3].map(url));

    expect(host.calls).toEqual([]);
    expect(Object.values(metadata()).map((m) => m.lastAccessed)).toEqual(Array(4).fill(T0 + 5_000));
  });

  it("removes the old cache versions and keeps the current one", async () => {
    fill(1, 60);
    for (const key of [
      "img_cache_metadata",
      "img_cache_metadata_v1",
      "img_cache_http://old/a.png",
      "img_cache_v1_http://old/b.png",
      "menu_sets",
    ]) {
      storage.setItem(key, "x");
    }
    installFakeHost({});

    await ImageCacheService.preloadMenuImages([]);

    expect([...Array(storage.length).keys()].map((i) => storage.key(i)).sort()).toEqual(
      [METADATA, `img_cache_v2_${url(0)}`, "menu_sets"].sort(),
    );
  });
});
