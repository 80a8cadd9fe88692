// The platforms' menus: one plain item as the page lists it, and the
// companion's menu answers as far as the page reads them.

export interface OnlineMenuItem {
  /** The Zomato catalogue id or the Swiggy item id. */
  id: string | number;
  name: string;
  price: number;
  category: string;
  description: string;
  is_veg: boolean;
  is_available: boolean;
  image_url: string;
  platform: "zomato" | "swiggy";
}

export interface ZomatoMenuResponse {
  items?: {
    categoryWrappers?: {
      category: { name: string; categoryId: string | number };
      subCategoryWrappers?: {
        subCategoryEntities?: { entityType: string; entityId: string | number }[];
      }[];
    }[];
    catalogueWrappers?: {
      catalogue: {
        catalogueId: string | number;
        name: string;
        description: string;
        isVisible?: boolean;
        inStock?: boolean;
        imageUrl: string;
        tagsWithStatus?: { slug: string }[];
      };
      variantWrappers?: { variantPrices?: { price: number }[] }[];
      catalogueTags?: string[];
    }[];
  };
}

export interface SwiggyMenuResponse {
  statusCode?: number;
  statusMessage?: string;
  data?: {
    menu?: {
      items_vo?: {
        main_category_name?: string;
        item?: {
          id?: string | number;
          name?: string;
          description?: string;
          is_veg?: string;
          price?: number;
          enabled?: number;
          in_stock?: number;
          image_url?: string;
          s3_image_url?: string;
          availability?: { available?: boolean };
        };
      }[];
      categories_order?: { id?: string | number; name?: string }[];
    };
  };
}
